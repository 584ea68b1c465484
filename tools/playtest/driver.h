#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "playtest/faulty_server.h"
#include "server/server.h"

namespace engine {
class SceneObject;
}

namespace playtest {

/// A step or an expectation that did not hold.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The real game and its real server, with no display and on a virtual clock. It starts on first use.
class Driver {
 public:
  struct Options {
    /// Without a data directory it has a fresh one, which it removes at the end.
    TarvelonRunner::Application::Options game;
    double fps = 60;
  };

  explicit Driver(Options options);
  Driver(const Driver&) = delete;
  ~Driver();

  engine::Engine& Game();
  /// Ends the game as a player would, and with it the server, when it is this program's. The next use starts both
  /// again, on the same files.
  void StopGame();
  void StartServer();
  void StopServer();
  /// The back end that the game talks to.
  const std::string& ServerUrl();
  /// Every request to the server passes it, and it spoils them at the rate set here.
  FaultyServer& Faults() { return *faultyServer; }
  void SetFaultRate(double rate);
  /// What the game did, across restarts, that the server should pay for.
  FaultyServer::Deeds Deeds();

  /// Throws a Failure for a logged error that is not expected.
  void Frame();
  void Wait(double seconds);
  /// False when the time ran out first.
  bool WaitUntil(const std::function<bool()>& condition, double seconds);
  /// Moves the date on, without any frames.
  void SkipTime(double seconds) { utcMicros += static_cast<std::int64_t>(seconds * 1e6); }

  /// A finger at a viewport point, down for that long and at least one frame, moving to `to` meanwhile.
  void Touch(engine::Vec2 from, engine::Vec2 to, double seconds);
  /// Why a touch cannot reach the object of that name; empty when it can.
  std::string WhyNotTappable(const std::string& name);
  void Tap(const std::string& name);
  /// The active object of that name, or path such as "Dialog/Message". Null when there is none.
  engine::SceneObject* Find(const std::string& path);
  /// Whether the object's place is in the main camera's view.
  bool InView(const engine::SceneObject& object);

  /// From now on, logged errors that contain the text do not fail the run.
  void ExpectErrors(std::string text) { expectedErrors.push_back(std::move(text)); }
  const std::vector<std::string>& Errors() const { return errors; }
  /// The addresses of the sounds that were started.
  const std::vector<std::string>& Sounds() const { return sounds; }
  /// The last address given to the browser; empty before one is.
  const std::string& OpenedUrl() const { return openedUrl; }

  Options options;
  /// Applied when the server next starts.
  server::Options serverOptions;
  /// Called before each frame, such as by the autopilot.
  std::function<void()> beforeFrame;
  /// Called after each frame, such as by a trace of the run.
  std::function<void()> afterFrame;

 private:
  void ThrowIfErrorsAreNew();
  /// Applies the fault rate to the server and to the game's patience.
  void Spoil();

  bool ownsDataDirectory = false;
  bool ownsServer = false;
  bool serverEndedWithGame = false;
  std::atomic<std::int64_t> utcMicros;
  std::vector<std::string> errors;
  size_t errorsJudged = 0;
  std::vector<std::string> expectedErrors;
  std::vector<std::string> sounds;
  std::string openedUrl;
  engine::Tracked lifetime;
  /// Those of the games before the present one.
  FaultyServer::Deeds earlierDeeds;
  int videosWatched = 0;
  double faultRate = 0;
  float patience = 0;  // the game's own, in real seconds
  std::chrono::steady_clock::time_point nextFrame;
  std::unique_ptr<FaultyServer> faultyServer;
  std::unique_ptr<server::Server> server;
  std::unique_ptr<TarvelonRunner::Application> application;
};

}  // namespace playtest
