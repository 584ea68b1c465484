#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/services.h"

namespace platform {

struct HttpRequest {
  std::string url;
  /// With a body it is a POST.
  std::optional<std::string> body;
  std::vector<std::string> headers;
  float timeout = 10;  // real seconds
};

struct HttpResponse {
  /// 0 when no answer came; `error` then says why.
  int status = 0;
  std::string body;
  std::string error;

  bool IsSuccess() const { return status / 100 == 2; }
};

/// Sends requests without holding up the frame. It verifies TLS, and speaks plain HTTP to this machine only.
class Http : public engine::System {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  Http();
  /// Gives the requests in flight a moment to finish.
  ~Http() override;

  /// `callback` runs on the main thread, in a later frame, unless `owner` is gone by then.
  void Send(HttpRequest request, const engine::Tracked& owner, Callback callback);
  void OnFrameStart() override;
  /// Waits, for up to that many real seconds, until no request is left, and runs their callbacks.
  void Drain(float seconds);

  /// Whether requests to that address are allowed at all.
  static bool IsSafeUrl(const std::string& url);
  /// For a part of a URL or a form.
  static std::string Escape(std::string_view text);
  /// The address as a person reads it: the escaped letters of other scripts show as themselves, while spaces, ASCII
  /// signs and characters that cannot be seen or that turn the text's direction stay escaped. A browser given the
  /// result asks for the same address.
  static std::string Readable(std::string_view url);

  /// Makes each frame wait for the answers to the last one's requests, so that a virtual clock repeats exactly.
  bool waitsForAnswers = false;

 private:
  struct Transfer;

  /// Moves the transfers on, waiting for up to that long for something to happen. False when all are finished.
  bool Poll(int milliseconds);
  void Deliver();

  void* multi;
  std::vector<std::unique_ptr<Transfer>> transfers;
};

}  // namespace platform
