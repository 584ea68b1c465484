/*
 * Keeps a pretend streaming login: the stored display name alone decides whether someone is signed
 * in, while `signingIn` marks an open sheet. `BeginSignIn` has to come first, because `SignIn` and
 * `CancelSignIn` do nothing without that mark.
 */
#include "platform/services/streaming_account.h"

#include <utility>

#include "platform/http.h"
#include "platform/services/secret_ids.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"

namespace platform {
namespace {

using engine::Use;

constexpr const char* NAME_KEY = "streamingName";
constexpr const char* CHANNEL_KEY = "streamingChannelId";

}  // namespace

void StreamingAccount::BeginSignIn() {
  signingIn = true;
  fails ? CancelSignIn() : signInOpened.Raise();
}

bool StreamingAccount::SignIn(std::string_view name) {
  if (!signingIn || Tidy(name).empty()) return false;
  // Stored in its tidy form, so " Ann " signs in as "Ann".
  Use<StoredSettings>().SetString(NAME_KEY, std::string(Tidy(name)));
  signingIn = false;
  return true;
}

void StreamingAccount::CancelSignIn() {
  // The mark is cleared before listeners run, so one that cancels again raises no second event.
  if (std::exchange(signingIn, false)) signInCancelled.Raise();
}

void StreamingAccount::LogOut() {
  // The channel id stays, so that the same name can be taken again while its channel is still live.
  Use<StoredSettings>().SetString(NAME_KEY, "");
  isStreaming = false;
}

std::string StreamingAccount::DisplayName() const {
  return Use<StoredSettings>().GetString(NAME_KEY);
}

std::string StreamingAccount::ChannelId() const {
  return StoredSecret(CHANNEL_KEY);
}

std::string StreamingAccount::ChannelUrl(std::string_view streamer) {
  const std::string_view name = Tidy(streamer);
  // Escaping keeps a slash or a space in a name from changing the path.
  return Use<ServerAddress>().url + "/watch" + (name.empty() ? "" : "/" + Http::Escape(name));
}

// The result is a view into the caller's text and must not outlive it.
std::string_view StreamingAccount::Tidy(std::string_view name) {
  while (name.starts_with(' ')) name.remove_prefix(1);
  while (name.ends_with(' ')) name.remove_suffix(1);
  // A browser would read these as folders.
  return name == "." || name == ".." ? "" : name;
}

}  // namespace platform
