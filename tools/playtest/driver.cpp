/*
 * Runs the game frame by frame on simulated time, feeds it touches, and turns unexpected logged
 * errors into Failures. Game() builds the application on demand, once ServerUrl() has seen to an
 * address for it, and most actions go through Game(). Each Frame() moves utcMicros on, which the
 * game's wall clock and the server's clock both read, so that the two agree on the date. A stop
 * keeps the data folder, the server's address and the tally of deeds, and the next start carries
 * on from them.
 */
#include "playtest/driver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "app/local_server.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointers.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/services/advert_client.h"
#include "platform/services/backend_client.h"

namespace playtest {
namespace {

using namespace engine;

// 2030-01-15 09:00 UTC.
constexpr std::int64_t START_MICROS = 1894698000LL * 1000 * 1000;
constexpr int FINGER = 0;
constexpr double TAP_SECONDS = 0.08;
// Under faults the game runs this much faster than real time, and no faster, so that a stall of the server lasts as
// long in the game's time whether a frame takes a moment or an age.
constexpr double FAULTY_PACE = 10;
constexpr float FAULTY_PATIENCE = 1;  // real seconds, ten of the game's

// Holds a reference to the driver's counter, so a skip in time shows at the next reading. The zero
// offset makes local time equal to UTC.
class VirtualClock : public WallClock {
 public:
  explicit VirtualClock(const std::atomic<std::int64_t>& micros) : micros(micros) {}
  std::int64_t UtcMillis() const override { return micros / 1000; }
  std::int64_t LocalOffsetMillis(std::int64_t) const override { return 0; }

 private:
  const std::atomic<std::int64_t>& micros;
};

std::string MakeTemporaryFolder() {
  std::string folder = std::filesystem::temp_directory_path() / "tarvelon-playtest-XXXXXX";
  // mkdtemp writes the final name over the six X's in place, so `folder` is the real path
  // afterwards.
  if (!mkdtemp(folder.data())) throw Failure("cannot create " + folder);
  return folder;
}

}  // namespace

Driver::Driver(Options given) : options(std::move(given)), utcMicros(START_MICROS) {
  options.game.window.headless = true;
  // Must be settled here, while an empty address still means that none was given: StartServer
  // fills it in later. The same goes for the data directory on the next lines.
  ownsServer = options.game.serverUrl.empty();
  ownsDataDirectory = options.game.dataDirectory.empty();
  if (ownsDataDirectory) options.game.dataDirectory = MakeTemporaryFolder();
  serverOptions.clock = [this] { return utcMicros / 1000; };
  serverOptions.seed = options.game.seed;
  faultyServer = std::make_unique<FaultyServer>(options.game.seed, serverOptions.clock);
  // Runs that an earlier game played, whose results it kept for want of an answer, are reported by this one.
  try {
    const std::optional<std::string> unsent = platform::ReadFile(options.game.dataDirectory + "/unsent-runs.json");
    if (unsent) earlierDeeds.runs += static_cast<int>(Json::Parse(*unsent).Items().size());
  } catch (const ContentError&) {
    // The game leaves out what it cannot read, and so reports none of it.
  }

  // Errors are just collected here; ThrowIfErrorsAreNew judges them later, outside the game's
  // logging call.
  SetLogSink([this](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
    PrintLog(level, message);
  });
}

// The game goes first, while its server still answers, and the faulty server lets go of the server
// before that is destroyed. The log sink points at this object, so it is removed, but late enough
// to hear the shutdown. The folder goes last, when neither uses it, and with an error code, as a
// destructor should not throw.
Driver::~Driver() {
  application.reset();
  faultyServer->Detach();
  server.reset();
  SetLogSink({});
  std::error_code ignored;
  if (ownsDataDirectory) std::filesystem::remove_all(options.game.dataDirectory, ignored);
}

Engine& Driver::Game() {
  if (!application) {
    // Called for its effect: it fills in the address in the options that the application is built
    // from.
    ServerUrl();
    application = std::make_unique<TarvelonRunner::Application>(options.game);
    application->GetEngine().Install<WallClock, VirtualClock>(utcMicros);
    Use<platform::Device>().language = "en";
    Use<platform::Device>().openUrl = [this](const std::string& url) {
      openedUrl = url;
      return true;
    };
    Use<Audio>().playListeners.Add(&lifetime, [this](const AudioClip& clip) { sounds.push_back(clip.Address()); });
    Use<platform::AdvertClient>().rewardedVideo.rewarded.Add(&lifetime, [this] { ++videosWatched; });
    // Saved before Spoil may replace it, so that a fault rate of zero can bring it back.
    patience = Use<platform::BackendClient>().session.timeout;
    // The new game has fresh services, so a fault rate set earlier is applied to them again.
    Spoil();
  }
  return application->GetEngine();
}

void Driver::StopGame() {
  // An autopilot has to be set again for the next game; afterFrame stays.
  beforeFrame = {};
  // Has to precede the reset, since Deeds reads the running session. The videos are now part of
  // the earlier deeds, so their counter restarts: 2 before and 1 now make 3 earlier and 0 new.
  earlierDeeds = Deeds();
  videosWatched = 0;
  application.reset();
  // The game's own server ends with it, and starts again with it, as in the player's game.
  if (ownsServer && server) {
    // The flag is set after this call, because StopServer returns early when it finds it set.
    StopServer();
    serverEndedWithGame = true;
  }
  ThrowIfErrorsAreNew();
}

const std::string& Driver::ServerUrl() {
  // A server stopped on purpose leaves its address behind and the flag clear, so it is not started
  // here, and the game meets an address that does not answer.
  if (options.game.serverUrl.empty() || serverEndedWithGame) StartServer();
  return options.game.serverUrl;
}

void Driver::StartServer() {
  if (!ownsServer) throw Failure("the server is not this program's to start");
  serverEndedWithGame = false;
  if (server) return;
  server::Options spoilt = serverOptions;
  // The caller's own hook goes first, and a stall or an answer from it stands; otherwise the
  // faulty server decides. The hook is copied now, so a change to serverOptions waits for the next
  // start.
  spoilt.requestHook = [this, given = serverOptions.requestHook](const server::Request& request) {
    if (given) {
      server::Fault fault = given(request);
      if (fault.stall.count() > 0 || fault.answer) return fault;
    }
    return faultyServer->Spoil(request);
  };
  // With no port of its own, it takes the one that it had before, as the game's does.
  server = TarvelonRunner::StartLocalServer(options.game.dataDirectory, spoilt);
  faultyServer->Attach(*server);
  // The options keep the address of the first start, so coming back elsewhere counts as a failure.
  if (!options.game.serverUrl.empty() && server->Url() != options.game.serverUrl) {
    throw Failure("the server came back at " + server->Url() + ", not at " + options.game.serverUrl);
  }
  options.game.serverUrl = server->Url();
}

void Driver::StopServer() {
  if (!ownsServer) throw Failure("the server is not this program's to stop");
  // It stays away when the game starts again.
  if (std::exchange(serverEndedWithGame, false)) return;
  // Starts the server if it has never run, so that there is an address for the game to be given.
  ServerUrl();
  faultyServer->Detach();
  server.reset();
}

void Driver::SetFaultRate(double rate) {
  faultRate = rate;
  Game();
  Spoil();
}

void Driver::Spoil() {
  const bool spoils = faultRate > 0;
  // The frames must not wait for the answers, or none would come late.
  Use<platform::BackendClient>().session.timeout = spoils ? FAULTY_PATIENCE : patience;
  Use<platform::Http>().waitsForAnswers = !spoils;
  // Comes after the timeout is set, because it passes on the value now in force.
  faultyServer->SetRate(faultRate, Use<platform::BackendClient>().session.timeout);
}

FaultyServer::Deeds Driver::Deeds() {
  FaultyServer::Deeds deeds = earlierDeeds;
  if (application && TarvelonRunner::Tarvelon::Session())
    deeds.runs += TarvelonRunner::Tarvelon::Session()->RaceCounts();
  deeds.videos += videosWatched;
  return deeds;
}

void Driver::Frame() {
  Game();
  if (beforeFrame) beforeFrame();
  // The date moves before the game's frame, which therefore sees the new time.
  SkipTime(1 / options.fps);
  if (faultRate > 0) {
    // After a slow frame the schedule starts afresh from now, instead of rushing the next ones to
    // catch up. At 60 frames a second the gap is 1/600 of a real second.
    nextFrame = std::max(nextFrame, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(nextFrame);
    nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1 / options.fps / FAULTY_PACE));
  }
  application->Frame(1 / options.fps);
  ThrowIfErrorsAreNew();
  if (afterFrame) afterFrame();
}

void Driver::ThrowIfErrorsAreNew() {
  while (errorsJudged < errors.size()) {
    // The index moves on before the throw, so an error fails the run once, and a caller that
    // catches the Failure can go on.
    const std::string& error = errors[errorsJudged++];
    const auto covers = [&](const std::string& text) { return error.find(text) != std::string::npos; };
    if (std::ranges::none_of(expectedErrors, covers)) throw Failure("the game logged an error: " + error);
  }
}

void Driver::Wait(double seconds) {
  WaitUntil([] { return false; }, seconds);
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double seconds) {
  Game();
  // The condition is tested before the first frame and again after the last: half a second at 60
  // frames a second gives up to 30 frames and 31 tests.
  for (long frames = std::lround(seconds * options.fps); !condition(); --frames) {
    if (frames <= 0) return false;
    Frame();
  }
  return true;
}

void Driver::Touch(Vec2 from, Vec2 to, double seconds) {
  Game();
  Use<Input>().ReportTouchDown(FINGER, from);
  // A tap of 0.08 seconds at 60 frames a second is 4.8, rounded to 5 frames; a sixth, after the
  // finger lifts, lets the game see the release. The last move lands exactly on `to`.
  const long frames = std::max(1L, std::lround(seconds * options.fps));
  for (long frame = 1; frame <= frames; ++frame) {
    Frame();
    if (from != to) Use<Input>().ReportTouchMove(FINGER, Lerp(from, to, static_cast<float>(frame) / frames));
  }
  Use<Input>().ReportTouchUp(FINGER);
  Frame();
}

SceneObject* Driver::Find(const std::string& path) {
  Game();
  // The part before the first slash is looked up in the world, and the rest below the object found
  // there.
  const size_t slash = path.find('/');
  SceneObject* object = Use<World>().Find(path.substr(0, slash));
  if (object && slash != std::string::npos) object = object->Find(path.substr(slash + 1));
  return object && object->IsActive() ? object : nullptr;
}

bool Driver::InView(const SceneObject& object) {
  Game();
  const Camera* camera = Camera::Main();
  if (!camera || !object.IsActive()) return false;
  const Vec3 place = camera->WorldToViewport(object.GetTransform().Position());
  return place.x >= 0 && place.x <= 1 && place.y >= 0 && place.y <= 1;
}

std::string Driver::WhyNotTappable(const std::string& name) {
  const SceneObject* object = Find(name);
  if (!object) return "no active object is named " + name;
  const Vec2 center = Canvas::ViewportRect(*object).Center();
  if (!Rect{0, 0, 1, 1}.Contains(center)) return name + " is off screen";
  // Only the centre is tried. The hit may be something inside the object, such as a label on a
  // button.
  const SceneObject* hit = Use<Pointers>().HitAt(center);
  if (!hit) return name + " takes no touches";
  return object->Contains(*hit) ? "" : name + " is covered by " + hit->Path();
}

void Driver::Tap(const std::string& name) {
  if (const std::string reason = WhyNotTappable(name); !reason.empty()) throw Failure(reason);
  // Find cannot give null here: the empty reason means that it has just found the object, and no
  // frame has run since.
  const Vec2 center = Canvas::ViewportRect(*Find(name)).Center();
  Touch(center, center, TAP_SECONDS);
}

}  // namespace playtest
