#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <numeric>

#include "bench/allocations.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/render/painter.h"
#include "foundation/profile/player.h"
#include "foundation/tarvelon.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"

namespace {

using engine::Graphics;
using engine::Use;

constexpr int FILL_REPEATS = 100;
constexpr double MENU_SECONDS = 4;

double Milliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Series : std::vector<double> {
  double Mean() const { return std::accumulate(begin(), end(), 0.0) / static_cast<double>(size()); }
  double Percentile(size_t percent) {
    std::sort(begin(), end());
    return at((size() - 1) * percent / 100);
  }
};

/// Plays runs on autopilot, drawing every frame of them, and keeps what each frame cost.
class Benchmark {
 public:
  engine::Json Run(int runs, double secondsPerRun) {
    const double start = Milliseconds();
    driver.Frame();
    Use<Graphics>().Screenshot();
    const double firstFrame = Milliseconds() - start;

    scenario.PlayLine("wait-until scene == PLAY_SCENE");
    TarvelonRunner::Tarvelon::Player()->SetRunningTutorialDone(true);
    for (int run = 0; run < runs; ++run) {
      ReachMenu();
      PlayRun(secondsPerRun);
      Reload();
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto rounded = [](double value) { return std::round(value * 1000) / 1000; };
    return engine::Json::Object({{"logic_ms_mean", rounded(logic.Mean())},
                                 {"logic_ms_p99", rounded(logic.Percentile(99))},
                                 {"physics_ms_mean", rounded(physics.Mean())},
                                 {"draw_calls_max", drawCalls.Percentile(100)},
                                 {"allocations_per_frame_median", allocations.Percentile(50)},
                                 {"frame_ms_mean", rounded(whole.Mean())},
                                 {"fill_layer_ms", rounded(MeasureFillLayer())},
                                 {"reload_ms", rounded(reloads.Percentile(50))},
                                 {"first_frame_ms", rounded(firstFrame)},
                                 {"peak_rss_mb", usage.ru_maxrss / 1024},
                                 {"frames", whole.size()}});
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

  void PlayRun(double seconds) {
    scenario.PlayLine("tap menu_main_playButton");
    playtest::Autopilot autopilot;
    for (int frame = 0; frame < seconds * driver.options.fps && scenario.Read("movementState") != DEAD; ++frame) {
      autopilot();
      MeasureFrame();
    }
    Use<Graphics>().drawsEveryFrame = false;
    Use<engine::Input>().CancelTouches();
  }

  void MeasureFrame() {
    const engine::Batcher& device = Use<Graphics>().GetPainter()->Statistics();
    const double deviceBefore = device.secondsInDevice, physicsBefore = Use<engine::Physics>().SecondsSpent();
    const long callsBefore = device.drawCalls, allocationsBefore = bench::Allocations();
    const double start = Milliseconds();
    driver.Frame();
    const double submitted = Milliseconds();
    const long allocated = bench::Allocations() - allocationsBefore;
    Use<Graphics>().Finish();

    whole.push_back(Milliseconds() - start);
    logic.push_back(submitted - start - (device.secondsInDevice - deviceBefore) * 1000);
    physics.push_back((Use<engine::Physics>().SecondsSpent() - physicsBefore) * 1000);
    drawCalls.push_back(static_cast<double>(device.drawCalls - callsBefore));
    allocations.push_back(static_cast<double>(allocated));
  }

  /// Times the work of all frames from the old play scene's going until the new one has taken over.
  void Reload() {
    scenario.PlayLine("kill");
    scenario.PlayLine("wait-until scene == NONE 120");
    const double start = Milliseconds();
    scenario.PlayLine("wait-until scene == PLAY_SCENE");
    reloads.push_back(Milliseconds() - start);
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

  const engine::Json DEAD = "DEAD";
  playtest::Driver driver{playtest::Driver::Options()};
  playtest::Scenario scenario{driver};
  Series logic, physics, whole, drawCalls, allocations, reloads;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  double seconds = 40;
  CLI::App command("Plays fixed, seeded runs at 1280x720 and prints what they cost, as JSON.");
  command.add_option("--runs", runs, "How many")->check(CLI::PositiveNumber);
  command.add_option("--seconds", seconds, "The longest that one lasts")->check(CLI::Range(1, 3600));
  CLI11_PARSE(command, argc, argv);

  try {
    std::cout << Benchmark().Run(runs, seconds).Dump(2) << "\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
