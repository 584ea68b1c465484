#pragma once

#include <optional>

#include "playtest/run_forecast.h"

namespace playtest {

/// Plays the runner as a careful player would: it looks ahead, and acts by touches alone. Call it before each frame:
///   driver.beforeFrame = Autopilot();
class Autopilot {
 public:
  /// Lifts its finger, for whoever switches it off in mid-jump.
  static void Release();

  void operator()();

 private:
  struct Plan {
    float takeOffX;
    int holdSteps;
  };

  /// None while running on is at least as good as any jump.
  std::optional<Plan> MakePlan() const;
  /// The hold that does best for a jump right now.
  int BestHoldNow() const;
  int HarmOfJump(const RunForecast::Moment& from, int holdSteps) const;
  void Press(int holdSteps);

  RunForecast forecast;
  std::optional<Plan> plan;
  /// Both in game time.
  double nextPlanTime = 0;
  std::optional<double> releaseTime;
  bool inputWasOff = false;
};

}  // namespace playtest
