#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "playtest/scenario.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"
#include "support/temporary_folder.h"
#include "world/terrain/chunk.h"

namespace TarvelonRunner::test {
namespace {

using engine::Use;

/// One frame of the game as a line of text, with every number to its last bit.
std::string Sample(playtest::Driver& driver, playtest::Scenario& scenario) {
  std::string line = fmt::format("{} {}", scenario.Read("scene").Dump(), scenario.Read("state").Dump());
  if (const engine::SceneObject* scene = driver.Find("PlayScene")) {
    line += fmt::format(" distance {}", scene->Require<PlayerGameplayStatus>().ScaledDistance());
  }
  if (Tarvelon::Player()) line += fmt::format(" coins {}", Tarvelon::Player()->TweetCoins());
  if (const PlayerCharacterController* runner =
          Tarvelon::Session() ? Tarvelon::Session()->characterController.Get() : nullptr) {
    const engine::Vec3 at = runner->Object().GetTransform().Position();
    line += fmt::format(" runner {} {} {}", at.x, at.y, runner->ActualSpeed());
  }
  line += " terrain";
  Use<engine::World>().ForEachObject([&](const engine::SceneObject& object) {
    if (object.IsActive() && object.GetComponent<Chunk>()) {
      line += fmt::format(" {}@{}", object.name, object.GetTransform().Position().x);
    }
  });
  // The generator's next number, drawn from a copy, shows any draw that the others miss.
  engine::RandomGenerator random = Use<engine::RandomGenerator>();
  line += fmt::format(" random {} objects {} sounds {}", random.Bits(), Use<engine::World>().ObjectCount(),
                      driver.Sounds().size());
  if (!driver.Sounds().empty()) line += " " + driver.Sounds().back();
  return line;
}

/// Plays the steps in a fresh game, and gives what it did frame by frame. The game runs in a process of its own, as
/// it would for a player: some of its states live as long as the process, and remember the last game.
std::vector<std::string> Trace(const std::string& steps, std::uint64_t seed = 1) {
  const test_support::TemporaryFolder folder;
  const std::filesystem::path file = folder.path / "trace";
  const pid_t child = fork();
  if (child == 0) {
    std::ofstream out(file);
    try {
      playtest::Driver::Options options;
      options.game.seed = seed;
      playtest::Driver driver{options};
      playtest::Scenario scenario{driver};
      driver.afterFrame = [&] { out << Sample(driver, scenario) << '\n'; };
      std::istringstream lines(steps);
      for (std::string line; std::getline(lines, line);) scenario.PlayLine(line);
      driver.StopGame();
    } catch (const std::exception& error) {
      out << "failed: " << error.what() << '\n';
    }
    out.close();
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game's process failed";
  std::vector<std::string> trace;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) trace.push_back(line);
  EXPECT_FALSE(trace.empty());
  return trace;
}

/// Where two traces first part, or empty when they do not.
std::string FirstDifference(const std::vector<std::string>& one, const std::vector<std::string>& other) {
  for (size_t frame = 0; frame < std::min(one.size(), other.size()); ++frame) {
    if (one[frame] != other[frame]) {
      return fmt::format("frame {}, after\n  {}\n  {}\n  {}", frame, frame > 0 ? one[frame - 1] : "the start",
                         one[frame], other[frame]);
    }
  }
  return one.size() == other.size() ? "" : fmt::format("one has {} frames, the other {}", one.size(), other.size());
}

TEST(Determinism, TheSameSeedAndTouchesGiveTheSameRun) {
  const struct {
    const char* name;
    const char* steps;
  } PLAYS[] = {
      {"a run on autopilot",
       "wait-until scene == PLAY_SCENE\n"
       "wait-until tappable:menu_main_playButton == true\n"
       "wait 0.5\n"
       "tap menu_main_playButton\n"
       "autopilot on\n"
       "wait 60\n"},
      {"a monkey", "monkey 60\n"},
  };
  for (const auto& play : PLAYS) {
    SCOPED_TRACE(play.name);
    const std::vector<std::string> first = Trace(play.steps);
    EXPECT_EQ(FirstDifference(first, Trace(play.steps)), "");
    // A trace that another seed would not change would prove nothing.
    EXPECT_NE(FirstDifference(first, Trace(play.steps, 2)), "");
    EXPECT_THAT(first.back(), testing::HasSubstr("terrain "));
  }
}

}  // namespace
}  // namespace TarvelonRunner::test
