#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace TarvelonRunner {

/// Slow motion: any object may ask for a lower time scale, and the smallest request wins. A pause is a request of 0.
class TimeManager : public engine::Component {
 public:
  void OnCreate() override;

  /// Requests, and their ends, count only between these two calls.
  void EnableSlowTime() { slowTimeEnable = true; }
  void DisableSlowTime() { slowTimeEnable = false; }

  /// An object's request never rises while it stands.
  void SlowTime(float scale, float transitionIn, const engine::SceneObject& parent);
  void StopSlowTime(float transitionTime, const engine::SceneObject& parent);
  void StopAllSlowtime(float transition = 0);

  /// Shrinks the physics step with the time scale, so that slow motion is as smooth as normal speed.
  void UpdateFixedDeltaTime();

 private:
  struct Request {
    engine::Life parent;
    float scale;
  };

  void TweenTimeScale(float target, float duration, engine::Ease ease);

  bool slowTimeEnable = false;
  engine::Tween tween;
  float actualTimeScaleObjective = 1;
  std::vector<Request> timesToScale;
  float fixedDeltaTime = 0.02f;
};

}  // namespace TarvelonRunner
