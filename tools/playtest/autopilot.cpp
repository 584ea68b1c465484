#include "playtest/autopilot.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "foundation/input/input_manager.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"

namespace playtest {
namespace {

using engine::Time;
using TarvelonRunner::Tarvelon;
using Moment = RunForecast::Moment;
using Runner = TarvelonRunner::PlayerCharacterController;

constexpr int FINGER = 77;
/// In steps: a flick, a firm tap and a held jump.
constexpr int HOLDS[] = {2, 8, 16};
constexpr int LONGEST_HOLD = 16;

// In seconds.
constexpr float LOOK_AHEAD = 1.1f;
constexpr float LOOK_AHEAD_AFTER_LANDING = 0.5f;
constexpr float REPLAN_INTERVAL = 0.15f;
/// A landing takes this long before the next jump can start.
constexpr float RECOVERY = 0.06f;

/// Every moment of running on, until the time is up with the foot on the ground, or the runner is dead.
std::vector<Moment> RunOn(const RunForecast& forecast, const Moment& from, float seconds) {
  std::vector<Moment> path{from};
  while (path.back().harm < RunForecast::FATAL && (path.back().time < from.time + seconds || !path.back().onGround)) {
    path.push_back(forecast.Run(path.back()));
  }
  return path;
}

}  // namespace

void Autopilot::Release() {
  if (auto* input = engine::TryUse<engine::Input>()) input->ReportTouchUp(FINGER);
}

void Autopilot::operator()() {
  Runner* runner = Tarvelon::Session() ? Tarvelon::Session()->characterController.Get() : nullptr;
  const auto* state = runner ? runner->MovementStateMachine().State() : nullptr;
  const bool running = state && state != Runner::IDLE_STATE && state != Runner::DEAD_STATE;
  if (releaseTime && (!running || Time().Now() >= *releaseTime)) {
    Release();
    releaseTime.reset();
  }
  if (!running) {
    *this = {};
    return;
  }

  if (state != Runner::ON_GROUND_STATE || releaseTime || Time().TimeScale() == 0) {
    plan.reset();
    nextPlanTime = 0;
    return;
  }
  // A lesson takes the input away, and gives it back where it wants the jump.
  const bool inputOn = Tarvelon::Input()->Enabled();
  const bool lessonBegins = std::exchange(inputWasOff, !inputOn);
  if (!inputOn) return;
  if (lessonBegins || Time().Now() >= nextPlanTime) forecast.Observe(*runner);
  if (lessonBegins) return Press(BestHoldNow());

  if (Time().Now() >= nextPlanTime) {
    plan = MakePlan();
    nextPlanTime = Time().Now() + REPLAN_INTERVAL;
  }
  // The game sees a touch in the coming frame, and acts on it in the one after.
  const float lead = runner->ActualSpeed() * (Time().DeltaTime() + Time().FixedStep() / 2);
  if (plan && runner->FootCenter().x + lead >= plan->takeOffX) Press(plan->holdSteps);
}

void Autopilot::Press(int holdSteps) {
  engine::Use<engine::Input>().ReportTouchDown(FINGER, engine::Input::OFF_SCREEN);
  releaseTime = Time().Now() + static_cast<float>(holdSteps + 1) * RunForecast::STEP;
  plan.reset();
}

int Autopilot::HarmOfJump(const Moment& from, int holdSteps) const {
  const Moment landing = forecast.Jump(from, holdSteps);
  const std::vector<Moment> path = RunOn(forecast, landing, LOOK_AHEAD_AFTER_LANDING);
  int least = path.back().harm;
  // What lies right behind the landing has to be cleared by a second jump.
  for (size_t i = 0; i < path.size() && path[i].harm < least; i += 3) {
    if (!path[i].onGround || path[i].time < landing.time + RECOVERY) continue;
    for (int hold : HOLDS) least = std::min(least, RunOn(forecast, forecast.Jump(path[i], hold), RECOVERY).back().harm);
  }
  return least;
}

int Autopilot::BestHoldNow() const {
  int best = LONGEST_HOLD;
  for (int hold : HOLDS) {
    if (HarmOfJump(forecast.Now(), hold) < HarmOfJump(forecast.Now(), best)) best = hold;
  }
  return best;
}

std::optional<Autopilot::Plan> Autopilot::MakePlan() const {
  const std::vector<Moment> path = RunOn(forecast, forecast.Now(), LOOK_AHEAD);
  if (path.back().harm == 0) return std::nullopt;

  // Of the take-offs with the least harm, the middle of the longest stretch: that forgives most.
  std::optional<Plan> best;
  int bestHarm = path.back().harm;
  size_t bestLength = path.size() + 1;
  for (int hold : HOLDS) {
    size_t start = 0;
    int stretchHarm = -1;
    for (size_t i = 0; i < path.size() && path[i].harm == 0; ++i) {
      const int harm = path[i].onGround ? HarmOfJump(path[i], hold) : RunForecast::FATAL;
      if (std::exchange(stretchHarm, harm) != harm) start = i;
      const size_t length = i - start + 1;
      if (harm >= RunForecast::FATAL || harm > bestHarm || (harm == bestHarm && length <= bestLength)) continue;
      best = {path[(start + i) / 2].foot.x, hold};
      bestHarm = harm;
      bestLength = length;
    }
  }
  return best;
}

}  // namespace playtest
