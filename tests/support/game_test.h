#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/tarvelon.h"
#include "playtest/scenario.h"

namespace TarvelonRunner::test {

/// The real game with the real assets and server, on a virtual clock. A logged error that the test does not expect
/// fails it.
class GameTest : public ::testing::Test {
 protected:
  /// Plays scenario steps, one to a line.
  void Play(const std::string& steps) {
    std::istringstream lines(steps);
    for (std::string line; std::getline(lines, line);) scenario.PlayLine(line);
  }
  void Boot() { Play("wait-until scene == PLAY_SCENE"); }
  void TearDown() override { driver.StopGame(); }

  playtest::Driver driver{playtest::Driver::Options()};
  playtest::Scenario scenario{driver};
};

}  // namespace TarvelonRunner::test
