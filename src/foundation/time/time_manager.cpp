/*
 * Holds at most one slow-down request for each object and tweens the global time scale towards the
 * smallest one. When the last request ends, time returns to 1. The physics step is worked out from
 * the step read at creation, so repeated scaling does not add up: a base of 0.02 at scale 0.5
 * gives 0.01.
 */
#include "foundation/time/time_manager.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace TarvelonRunner {

using engine::Ease;
using engine::Time;

void TimeManager::OnCreate() {
  fixedDeltaTime = Time().FixedStep();
}

void TimeManager::SlowTime(float scale, float transitionIn, const engine::SceneObject& parent) {
  if (!slowTimeEnable) return;
  const auto request = std::ranges::find(timesToScale, parent.GetLife(), &Request::parent);
  if (request == timesToScale.end()) {
    timesToScale.push_back({parent.GetLife(), scale});
  } else {
    request->scale = std::min(request->scale, scale);
  }
  // A weaker request must not restart a tween on its way to a stronger one: at scale 0.6 and
  // heading for 0.2, a request for 0.5 is only stored.
  if (scale < Time().TimeScale() && scale < actualTimeScaleObjective) TweenTimeScale(scale, transitionIn, Ease::InQuad);
}

void TimeManager::StopSlowTime(float transitionTime, const engine::SceneObject& parent) {
  const auto isParents = [&](const Request& request) { return request.parent == parent.GetLife(); };
  if (!slowTimeEnable || std::erase_if(timesToScale, isParents) == 0) return;
  if (timesToScale.empty()) return StopAllSlowtime(transitionTime);

  // The smallest remaining request takes over: when 0.2 ends and 0.5 still stands, time rises only
  // to 0.5.
  const float target = std::ranges::min(timesToScale, {}, &Request::scale).scale;
  if (target != actualTimeScaleObjective) TweenTimeScale(target, transitionTime, Ease::InQuad);
}

void TimeManager::StopAllSlowtime(float transition) {
  timesToScale.clear();
  TweenTimeScale(1, transition, Ease::OutQuad);
}

void TimeManager::UpdateFixedDeltaTime() {
  Time().SetFixedStep(Time().TimeScale() * fixedDeltaTime);
}

void TimeManager::TweenTimeScale(float target, float duration, Ease ease) {
  // Two live tweens would both write the time scale.
  tween.Kill();
  tween =
      engine::TweenValue(
          *this, [] { return Time().TimeScale(); }, [](float scale) { Time().SetTimeScale(scale); }, target, duration)
          .SetEase(ease);
  actualTimeScaleObjective = target;
}

}  // namespace TarvelonRunner
