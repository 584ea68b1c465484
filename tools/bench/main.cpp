#include <sys/resource.h>
#include <unistd.h>

#include <fmt/ranges.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <numeric>

#include "app/command_line.h"
#include "bench/allocations.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/render/painter.h"
#include "engine/scene/world.h"
#include "engine/ui/font_fallbacks.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/terrain_info.h"
#include "foundation/tarvelon.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"
#include "world/terrain/terrain_builder.h"

namespace {

using engine::Graphics;
using engine::Use;

constexpr int FILL_REPEATS = 100;
constexpr double MENU_SECONDS = 4;
// A hitch shows in the frames just before or after what caused it.
constexpr size_t HITCH_REACH = 15;  // frames
// The frames whose costs are compared, once a run has passed a distance: long enough to span several chunks, so that
// the figure does not hang on which one, or which environment, a shorter stretch happens to fall on.
constexpr double DISTANCE_WINDOW = 30;  // seconds
constexpr float NEAR_DISTANCE = 600;    // metres
// Drawn this far before the frames are timed, so that what comes into view first is on the device by then.
constexpr float DRAWN_BEFORE = 60;      // metres
constexpr double RELOAD_PATIENCE = 20;  // seconds
constexpr double SHORT_RUN = 5;         // seconds

double Milliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The resident set now, rather than at its peak.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

double Rounded(double value) {
  return std::round(value * 1000) / 1000;
}

struct Series : std::vector<double> {
  double Mean() const { return std::accumulate(begin(), end(), 0.0) / static_cast<double>(size()); }
  double Percentile(size_t percent) {
    std::sort(begin(), end());
    return at((size() - 1) * percent / 100);
  }
};

/// What one frame cost, in milliseconds.
struct Cost {
  double logic = 0;
  double whole = 0;
  double physics = 0;
  long drawCalls = 0;
  long allocations = 0;

  /// Of the times alone.
  Cost Max(const Cost& other) const { return {std::max(logic, other.logic), std::max(whole, other.whole)}; }
};

/// The frames of one run, with those at which a chunk was laid or an environment came.
struct RunRecord {
  std::vector<Cost> frames;
  std::vector<size_t> chunksLaid, environmentsChanged;

  /// The worst of the frames near any of those.
  Cost WorstAround(const std::vector<size_t>& moments) const {
    Cost worst;
    for (size_t moment : moments) {
      const size_t last = std::min(moment + HITCH_REACH, frames.size() - 1);
      for (size_t frame = moment > HITCH_REACH ? moment - HITCH_REACH : 0; frame <= last; ++frame) {
        worst = worst.Max(frames[frame]);
      }
    }
    return worst;
  }
};

/// What the terrain has reached, to see a chunk laid or an environment changed between two frames.
struct Landmarks {
  const TarvelonRunner::Chunk* lastChunk = nullptr;
  std::string environment;

  /// `builder` is kept from one call to the next, since finding it takes longer than a frame.
  static Landmarks Now(engine::Ref<TarvelonRunner::TerrainBuilder>& builder) {
    Landmarks now;
    if (!builder) builder = Use<engine::World>().FindComponent<TarvelonRunner::TerrainBuilder>();
    if (builder && !builder->Chunks().empty()) now.lastChunk = builder->Chunks().back().Get();
    const auto session = TarvelonRunner::Tarvelon::Session();
    if (session && session->Environment()) now.environment = session->Environment()->Handler();
    return now;
  }
};

/// Plays runs on autopilot, drawing every frame of them, and keeps what each frame cost.
class Benchmark {
 public:
  struct Plan {
    int runs = 3;
    double secondsPerRun = 40;
    /// How far the long run goes, to compare a frame there with one near the start; 0 for none.
    float distance = 12000;
    /// Runs of all kinds, to compare the memory after them with that after the fifth; 0 for no more.
    int memoryRuns = 0;
    /// Whether to list the calls of the timed frame that made the most, with what broke each batch.
    bool listWorstCalls = false;
  };

  explicit Benchmark(const playtest::Driver::Options& options) : driver(options) {}

  engine::Json Run(const Plan& plan) {
    const double start = Milliseconds();
    driver.Frame();
    Use<Graphics>().Screenshot();
    const double firstFrame = Milliseconds() - start;

    scenario.PlayLine("wait-until scene == PLAY_SCENE");
    TarvelonRunner::Tarvelon::Player()->SetRunningTutorialDone(true);
    // Made room for ahead, so that keeping the calls allocates nothing in a frame.
    if (plan.listWorstCalls) frameCalls.reserve(RESERVED_CALLS);
    for (int run = 0; run < plan.runs; ++run) {
      ReachMenu();
      Keep(PlayRun(plan.secondsPerRun, plan.listWorstCalls), true);
      Reload();
    }
    engine::Json result = engine::Json::Object({{"logic_ms_mean", Rounded(logic.Mean())},
                                                {"logic_ms_p99", Rounded(logic.Percentile(99))},
                                                {"physics_ms_mean", Rounded(physics.Mean())},
                                                {"draw_calls_max", drawCalls.Percentile(100)},
                                                {"allocations_per_frame_median", allocations.Percentile(50)},
                                                {"frame_ms_mean", Rounded(whole.Mean())},
                                                {"fill_layer_ms", Rounded(MeasureFillLayer())},
                                                {"reload_ms", Rounded(reloads.Percentile(50))},
                                                {"first_frame_ms", Rounded(firstFrame)},
                                                {"frames", whole.size()}});
    if (plan.listWorstCalls) result.Set("worst_frame_calls", worstCalls);
    if (plan.distance > 0) AddDistanceCosts(plan.distance, result);
    AddHitches(result);
    if (plan.memoryRuns > 0) AddMemoryAfterRuns(plan.memoryRuns, result);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    result.Set("peak_rss_mb", usage.ru_maxrss / 1024);
    result.Set("fallback_fonts_read", Use<engine::FontFallbacks>().OpenCount());
    return result;
  }

 private:
  /// Backs out of whatever pops up first.
  void ReachMenu() {
    for (int tries = 0; !driver.WaitUntil([&] { return driver.WhyNotTappable("menu_main_playButton").empty(); }, 8);
         ++tries) {
      if (tries == 5) throw playtest::Failure("the main menu does not come");
      scenario.PlayLine("back");
    }
    // Drawn, as a player's menu would be, so that the game gets ready for the run.
    Use<Graphics>().drawsEveryFrame = true;
    for (int frame = 0; frame < MENU_SECONDS * driver.options.fps; ++frame) {
      driver.Frame();
      // As a window's swap would; frames left to queue up in the driver would count as the game's memory.
      Use<Graphics>().Finish();
    }
  }

  void StartRun() {
    scenario.PlayLine("tap menu_main_playButton");
    // As a window's swap would: what those frames left to draw would otherwise hold up the first one timed.
    Use<Graphics>().Finish();
  }

  /// Until the runner dies or the time is up; keeps the calls of its frame that made the most when `listingCalls`.
  RunRecord PlayRun(double seconds, bool listingCalls = false) {
    StartRun();
    playtest::Autopilot autopilot;
    RunRecord record;
    Landmarks passed = Landmarks::Now(builder);
    engine::Painter& painter = *Use<Graphics>().GetPainter();
    if (listingCalls) painter.RecordCalls(&frameCalls);
    for (int frame = 0; frame < seconds * driver.options.fps && scenario.Read("movementState") != DEAD; ++frame) {
      autopilot();
      frameCalls.clear();
      MeasureFrame(record, passed);
      // Described now, while their textures are sure to be there.
      if (listingCalls && std::ssize(frameCalls) > mostCalls) {
        mostCalls = std::ssize(frameCalls);
        worstCalls = engine::Json::Object({{"run", runsPlayed}, {"frame", frame}, {"calls", DescribeCalls()}});
      }
    }
    painter.RecordCalls(nullptr);
    EndRun();
    return record;
  }

  /// The frame's calls, each with its texture and what set it apart from the call before.
  engine::Json DescribeCalls() const {
    using Mode = engine::Batcher::Mode;
    std::vector<engine::Json> calls;
    const engine::Batcher::Call* last = nullptr;
    for (const engine::Batcher::Call& call : frameCalls) {
      const engine::Batcher::State& state = call.state;
      std::string line = state.texture->Name();
      line += state.mode == Mode::Opaque       ? " opaque"
              : state.mode == Mode::Multiplied ? " multiplied"
              : state.mode == Mode::Mask       ? " mask"
                                               : " blended";
      if (state.masked) line += " masked";
      if (state.scissor != engine::Batcher::State().scissor) line += " clipped";
      if (last) {
        std::vector<std::string> changes;
        if (call.firstOfFlush) changes.emplace_back("flush");
        if (state.texture != last->state.texture) changes.emplace_back("texture");
        if (state.mode != last->state.mode) changes.emplace_back("mode");
        if (state.masked != last->state.masked) changes.emplace_back("mask");
        if (state.scissor != last->state.scissor) changes.emplace_back("clip");
        if (changes.empty()) changes.emplace_back("first mask of a pass");
        line += " <- " + fmt::format("{}", fmt::join(changes, ", "));
      }
      calls.emplace_back(line);
      last = &call;
    }
    return engine::Json::Array(std::move(calls));
  }

  void EndRun() {
    Use<Graphics>().drawsEveryFrame = false;
    Use<engine::Input>().CancelTouches();
  }

  /// Adds a run's frames to the main figures when `counted`, and to the hitches in any case.
  void Keep(const RunRecord& record, bool counted) {
    for (const Cost& cost : record.frames) {
      if (!counted) break;
      logic.push_back(cost.logic);
      whole.push_back(cost.whole);
      physics.push_back(cost.physics);
      drawCalls.push_back(static_cast<double>(cost.drawCalls));
      allocations.push_back(static_cast<double>(cost.allocations));
    }
    chunkHitch = chunkHitch.Max(record.WorstAround(record.chunksLaid));
    environmentHitch = environmentHitch.Max(record.WorstAround(record.environmentsChanged));
    chunksLaid += std::ssize(record.chunksLaid);
    environmentsChanged += std::ssize(record.environmentsChanged);
  }

  /// One long run, and the mean cost of its frames just after it passes 600 m and just after the distance. It is
  /// drawn and timed from shortly before 600 m until its first change of environment is behind it too, and again
  /// shortly before the distance. Elsewhere it is only played: that costs the game's logic the same, and spares the
  /// software renderer a quarter of an hour.
  void AddDistanceCosts(float distance, engine::Json& result) {
    ReachMenu();
    StartRun();
    playtest::Autopilot autopilot;
    const size_t window = static_cast<size_t>(DISTANCE_WINDOW * driver.options.fps);
    RunRecord early, late;
    std::vector<Cost> near, far;
    Landmarks passed = Landmarks::Now(builder);
    float reached = 0;
    while (far.size() < window && scenario.Read("movementState") != DEAD) {
      autopilot();
      reached = scenario.Read("distance").AsFloat();
      const bool changeSeen =
          !early.environmentsChanged.empty() && early.frames.size() > early.environmentsChanged.front() + HITCH_REACH;
      RunRecord* drawn = reached >= distance - DRAWN_BEFORE                                                 ? &late
                         : reached >= NEAR_DISTANCE - DRAWN_BEFORE && (near.size() < window || !changeSeen) ? &early
                                                                                                            : nullptr;
      Use<Graphics>().drawsEveryFrame = drawn != nullptr;
      if (!drawn) {
        driver.Frame();
        passed = Landmarks::Now(builder);
        continue;
      }
      const Cost& cost = MeasureFrame(*drawn, passed);
      if (reached >= distance) {
        far.push_back(cost);
      } else if (reached >= NEAR_DISTANCE && near.size() < window) {
        near.push_back(cost);
      }
    }
    EndRun();
    Keep(early, false);
    Keep(late, false);
    Reload();

    const auto mean = [](const std::vector<Cost>& costs, double Cost::*part) {
      double sum = 0;
      for (const Cost& cost : costs) sum += cost.*part;
      return costs.empty() ? engine::Json() : engine::Json(Rounded(sum / static_cast<double>(costs.size())));
    };
    result.Set("distance_reached", std::round(reached));
    for (auto [name, costs] : {std::pair("near", &near), {"far", &far}}) {
      const std::string at = std::string("_ms_") + name;
      result.Set("logic" + at, mean(*costs, &Cost::logic));
      result.Set("frame" + at, mean(*costs, &Cost::whole));
    }
  }

  void AddHitches(engine::Json& result) const {
    result.Set("chunks_laid", chunksLaid);
    result.Set("chunk_hitch_logic_ms", Rounded(chunkHitch.logic));
    result.Set("chunk_hitch_frame_ms", Rounded(chunkHitch.whole));
    result.Set("environment_changes", environmentsChanged);
    result.Set("environment_hitch_logic_ms", Rounded(environmentHitch.logic));
    result.Set("environment_hitch_frame_ms", Rounded(environmentHitch.whole));
  }

  /// Short runs until there have been that many in all, and the memory in use after the fifth and the last.
  void AddMemoryAfterRuns(int runs, engine::Json& result) {
    engine::Json afterFifth;
    while (runsPlayed < runs) {
      if (runsPlayed == 5) afterFifth = Rounded(ResidentMegabytes());
      ReachMenu();
      Keep(PlayRun(SHORT_RUN), false);
      Reload();
    }
    result.Set("memory_mb_after_5_runs", afterFifth);
    result.Set("memory_mb_after_" + std::to_string(runs) + "_runs", Rounded(ResidentMegabytes()));
  }

  /// Plays and times a frame, and notes what it laid or changed. The game's logic is the frame but for the work of the
  /// devices: the drawing device's, and the mixing that the sound device does on a thread of its own on a player's
  /// machine, and here in the frame.
  const Cost& MeasureFrame(RunRecord& record, Landmarks& passed) {
    const engine::Batcher& device = Use<Graphics>().GetPainter()->Statistics();
    const engine::Audio& sound = Use<engine::Audio>();
    const double deviceBefore = device.secondsInDevice + sound.secondsMixing;
    const double physicsBefore = Use<engine::Physics>().SecondsSpent();
    const long callsBefore = device.drawCalls, allocationsBefore = bench::Allocations();
    const double start = Milliseconds();
    driver.Frame();
    const double submitted = Milliseconds();
    const long allocated = bench::Allocations() - allocationsBefore;
    Use<Graphics>().Finish();

    const double inDevices = device.secondsInDevice + sound.secondsMixing - deviceBefore;
    record.frames.push_back({.logic = submitted - start - inDevices * 1000,
                             .whole = Milliseconds() - start,
                             .physics = (Use<engine::Physics>().SecondsSpent() - physicsBefore) * 1000,
                             .drawCalls = device.drawCalls - callsBefore,
                             .allocations = allocated});

    const Landmarks now = Landmarks::Now(builder);
    if (now.lastChunk != passed.lastChunk) record.chunksLaid.push_back(record.frames.size() - 1);
    if (now.environment != passed.environment && !passed.environment.empty()) {
      record.environmentsChanged.push_back(record.frames.size() - 1);
    }
    passed = now;
    return record.frames.back();
  }

  /// Times the work of all frames from the old play scene's going until the new one has taken over.
  void Reload() {
    scenario.PlayLine("kill");
    // Declines whatever is offered after the run, as a player in a hurry would.
    for (int tries = 0;
         !driver.WaitUntil([&] { return scenario.Read("scene") == engine::Json("NONE"); }, RELOAD_PATIENCE); ++tries) {
      if (tries == 5) throw playtest::Failure("the run does not end");
      // The chest that follows a threat is offered until it is answered.
      const bool chestOffered = driver.WhyNotTappable("chest_dismissButton").empty();
      chestOffered ? driver.Tap("chest_dismissButton") : scenario.PlayLine("back");
    }
    const double start = Milliseconds();
    scenario.PlayLine("wait-until scene == PLAY_SCENE");
    reloads.push_back(Milliseconds() - start);
    ++runsPlayed;
  }

  /// A half-transparent, filtered picture over the whole screen.
  static double MeasureFillLayer() {
    constexpr int SIDE = 1024;
    engine::Picture picture(SIDE, SIDE);
    picture.pixels.assign(picture.pixels.size(), 128);
    const engine::Texture texture("fill", {SIDE, SIDE}, [&] { return picture; });
    engine::Painter& painter = *Use<Graphics>().GetPainter();
    Series times;
    for (int i = 0; i < FILL_REPEATS; ++i) {
      const double start = Milliseconds();
      painter.Begin({.perspective = false}, Use<engine::Screen>().width, Use<engine::Screen>().height);
      painter.Place({}, 0);
      painter.Quad(texture, {-1, -1, 2, 2}, {0, 0, 1, 1}, {});
      painter.Flush();
      Use<Graphics>().Finish();
      times.push_back(Milliseconds() - start);
    }
    return times.Percentile(50);
  }

  static constexpr size_t RESERVED_CALLS = 1000;
  const engine::Json DEAD = "DEAD";
  playtest::Driver driver;
  playtest::Scenario scenario{driver};
  Series logic, physics, whole, drawCalls, allocations, reloads;
  Cost chunkHitch, environmentHitch;
  engine::Ref<TarvelonRunner::TerrainBuilder> builder;
  long chunksLaid = 0, environmentsChanged = 0;
  int runsPlayed = 0;
  std::vector<engine::Batcher::Call> frameCalls;
  long mostCalls = 0;
  engine::Json worstCalls;
};

}  // namespace

int main(int argc, char** argv) {
  Benchmark::Plan plan;
  CLI::App command("Plays fixed, seeded runs at 1280x720 and prints what they cost, as JSON.");
  command.add_option("--runs", plan.runs, "How many are timed")->check(CLI::PositiveNumber);
  command.add_option("--seconds", plan.secondsPerRun, "The longest that one lasts")->check(CLI::Range(1, 3600));
  command.add_option("--distance", plan.distance, "How far a last, long run goes; 0 for none")
      ->type_name("METRES")
      ->check(CLI::Range(0, 100000));
  command
      .add_option("--memory-runs", plan.memoryRuns, "Play short runs up to that many in all, and compare the memory")
      ->check(CLI::Range(6, 10000));
  command.add_flag("--calls", plan.listWorstCalls,
                   "List the calls of the frame that made the most, and what broke each batch from the one before");
  // Another size is for profiling, where the software renderer's filling would swamp the game's own work.
  playtest::Driver::Options options;
  command.add_option("--size", "The window's size, 1280x720 unless given")
      ->type_name("WxH")
      ->check([&](const std::string& size) {
        return TarvelonRunner::ParseWindowSize(size, options.game.window) ? "" : "expected a size such as 1280x720";
      });
  CLI11_PARSE(command, argc, argv);

  try {
    std::cout << Benchmark(options).Run(plan).Dump(2) << "\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
