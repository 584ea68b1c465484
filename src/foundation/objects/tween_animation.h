#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace TarvelonRunner {

/// A tween that content sets up, for an AnimationController to play. It takes its object (or `target`) to an anchored
/// position, a scale and the opacity of a CanvasGroup, whichever are given, starting from those in `from`.
class TweenAnimation {
 public:
  void Describe(engine::Fields& fields);

  /// Paused at its start, and kept after its end. Nothing moves until it plays.
  engine::Tween Create(engine::Component& owner) const;
  /// Puts its object in the pose of `from`, as far as that is given.
  void ShowStart(engine::Component& owner) const;

 private:
  engine::SceneObject& Animated(engine::Component& owner) const { return target ? *target : owner.Object(); }

  struct Pose {
    void Describe(engine::Fields& fields);

    std::optional<engine::Vec2> position;
    std::optional<engine::Vec2> scale;
    std::optional<float> alpha;
  };

  engine::Ref<engine::SceneObject> target;
  Pose from;
  Pose to;
  float duration = 0.3f;
  float delay = 0;
  engine::Ease ease = engine::Ease::OutQuad;
};

}  // namespace TarvelonRunner
