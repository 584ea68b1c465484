/*
 * Talks to the streaming server over HTTP and keeps what it says of a channel: a queue of threats,
 * the ids already handed out and the list of gods. CreateChannel must succeed before polling
 * starts; Poll then passes each readable reply to MergeGods and MergeThreats, which apply only the
 * differences, and PullThreat takes from the queue. Replies go through ReadReply, so one with
 * malformed content ends as an empty optional and not as an exception.
 */
#include "online/streaming/trap_backend.h"

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "online/streaming/twitch.h"
#include "platform/http.h"
#include "platform/services/services.h"
#include "world/threats/threats.h"

namespace TarvelonRunner {
namespace {

using engine::Json;
using engine::Use;
using platform::HttpResponse;

constexpr float POLL_INTERVAL = 2;  // seconds of game time
/// Short, because the player waits for the end of a vote.
constexpr float TIMEOUT = 5;  // real seconds

TrapBackend::UserData ReadUser(const Json& json) {
  TrapBackend::UserData user{json.At("displayName").AsString()};
  if (const Json& god = json["god"]; !god.IsNull()) {
    // A god whose threatType is no string still counts as a god, with an empty type; only a null
    // god leaves the user without one.
    user.god = {god["threatType"].IsString() ? god["threatType"].AsString() : ""};
  }
  return user;
}

TrapBackend::ChannelData ReadChannel(const Json& json) {
  TrapBackend::ChannelData channel{ReadUser(json.At("streamer"))};
  for (const Json& threat : json.At("threats").Items()) {
    channel.threats.push_back(
        {threat.At("id").AsInt(), threat.At("type").AsString(), threat.At("fromDisplayName").AsString()});
  }
  for (const Json& viewer : json.At("viewers").Items()) channel.viewers.push_back(ReadUser(viewer));
  return channel;
}

TrapBackend::ChannelsData ReadChannels(const Json& json) {
  TrapBackend::ChannelsData live;
  for (const Json& channel : json.At("channels").Items()) live.channels.push_back(ReadChannel(channel));
  return live;
}

TrapBackend::StopVoteResponse ReadVerdict(const Json& json) {
  return {.respawn = json.At("respawn").AsBool()};
}

/// Nothing, and a line in the log, when the request failed or its reply is no such record.
template <class Record>
std::optional<Record> ReadReply(const HttpResponse& response, Record (*read)(const Json&)) {
  try {
    if (response.IsSuccess()) return read(Json::Parse(response.body));
    // A status of 0 means that no answer came, so the transport's own error text is logged
    // instead.
    engine::LogWarning("Streaming server: {}",
                       response.status ? fmt::format("status {}", response.status) : response.error);
  } catch (const engine::ContentError& error) {
    engine::LogWarning("Streaming server: {}", error.what());
  }
  return {};
}

}  // namespace

void TrapBackend::OnCreate() {
  backendURL = Use<platform::ServerAddress>().url;
}

void TrapBackend::Post(const char* path, const Form& form, Reply reply) {
  std::string body;
  for (const auto& [name, value] : form) {
    // Only values are escaped, so names must be plain. PullThreat's form for id 7 starts as
    // "threatId=7", and the channel id follows after "&".
    body += fmt::format("{}{}={}", body.empty() ? "" : "&", name, platform::Http::Escape(value));
  }
  Use<platform::Http>().Send({.url = backendURL + path, .body = body, .timeout = TIMEOUT}, *this, std::move(reply));
}

void TrapBackend::PostToChannel(const char* path, Reply reply, Form form) {
  form.emplace_back("channelId", Twitch::GetChannelId());
  Post(path, form, std::move(reply));
}

void TrapBackend::CreateChannel(const std::string& streamer, const std::string& channelId,
                                std::function<void(bool)> callback) {
  const auto created = [this, callback](const HttpResponse& response) {
    callback(response.IsSuccess());
    if (!response.IsSuccess()) return;
    update = true;
    // The old loop ends before the new one starts, or two would poll side by side. The flag must
    // be true by then, since Poll tests it first.
    pollLoop.Stop();
    pollLoop = StartRoutine(Poll());
  };
  Post("/channel/create", {{"streamer", streamer}, {"channelId", channelId}}, created);
}

engine::Routine TrapBackend::Poll() {
  while (update) {
    // Shared, because a new channel may stop this routine before its reply is in.
    const auto answered = std::make_shared<bool>(false);
    // The flag is set before the reply is read, so that a failed or malformed one does not leave
    // the loop waiting.
    PostToChannel("/channel/update", [this, answered](const HttpResponse& response) {
      *answered = true;
      const std::optional<ChannelData> channel = ReadReply(response, ReadChannel);
      if (!channel) return;
      MergeGods(channel->viewers);
      MergeThreats(channel->threats);
    });
    while (!*answered) co_await engine::NextFrame{};
    // The pause starts after the answer, so the requests of one loop never overlap. StopChannel
    // takes effect at the next test of the flag, after this pause.
    co_await engine::Seconds{POLL_INTERVAL};
  }
}

void TrapBackend::MergeGods(const std::vector<UserData>& viewers) {
  bool changed = false;
  for (const UserData& viewer : viewers) {
    const auto listed = std::ranges::find(gods, viewer.displayName, &UserData::displayName);
    // Skips viewers whose state is already right: a god who is listed, or a non-god who is not.
    // What remains is a god to add or a listed name to erase.
    if (viewer.god.has_value() == (listed != gods.end())) continue;
    viewer.god ? gods.insert(gods.end(), viewer) : gods.erase(listed);
    changed = true;
  }
  // Raised at most once per reply, after every viewer is merged, so listeners never see a
  // half-changed list.
  if (changed) GodListChanged.Raise(gods);
}

void TrapBackend::MergeThreats(const std::vector<ThreatData>& listed) {
  for (const ThreatData& threat : listed) {
    // Each poll can list the same threat again. If 7 was pulled while a reply still naming it was
    // on its way, usedThreats keeps it out; if it still waits, the queue does.
    if (!usedThreats.contains(threat.id) && std::ranges::count(threats, threat.id, &ThreatData::id) == 0) {
      threats.push_back(threat);
    }
  }
}

Threat* TrapBackend::PullThreat() {
  if (threats.empty()) return nullptr;
  const ThreatData oldest = std::move(threats.front());
  threats.pop_front();
  // The id is spent even if the type proves unknown below, so such a threat cannot come back or
  // block the queue.
  usedThreats.insert(oldest.id);
  PostToChannel("/channel/removeThreat", {}, {{"threatId", std::to_string(oldest.id)}});

  Threat* threat = Threats::SentAs(oldest.type);
  if (threat) threat->SetFromUsername(oldest.fromDisplayName);
  return threat;
}

void TrapBackend::FindChallengers(std::function<void(const ChannelsData*)> callback) {
  const auto found = [callback](const HttpResponse& response) {
    const std::optional<ChannelsData> live = ReadReply(response, ReadChannels);
    // The pointer is to a local record and holds only during the callback; a receiver that needs
    // it longer must copy.
    callback(live ? &*live : nullptr);
  };
  Use<platform::Http>().Send({.url = backendURL + "/channel/streaming", .timeout = TIMEOUT}, *this, found);
}

void TrapBackend::StopRespawnVote(std::function<void(bool)> callback) {
  PostToChannel("/channel/stopRespawnVote", [callback](const HttpResponse& response) {
    const std::optional<StopVoteResponse> verdict = ReadReply(response, ReadVerdict);
    callback(verdict && verdict->respawn);
  });
}

}  // namespace TarvelonRunner
