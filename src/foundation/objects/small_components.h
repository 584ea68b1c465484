#pragma once

#include "engine/core/input.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace TarvelonRunner {

/// Keeps its object upright, whatever its parents do.
class CancelLocalRotation : public engine::Component {
 public:
  void OnLateFrame() override { GetTransform().SetRotation(0); }
};

/// Gives its SpriteRenderer one of several sprites, each time it is enabled.
class RandomSprite : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;

 private:
  std::vector<engine::Asset<engine::Sprite>> sprites;
};

/// Raises its event when a key goes down. Content gives the key by its code.
class OnKeyPressed : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

 private:
  int key = 0;
  engine::BoundEvent function;
};

/// A skeleton that keeps its speed in slow motion and in a pause.
class SkeletonAnimationUnscaleTime : public engine::SkeletonRenderer {
 public:
  SkeletonAnimationUnscaleTime() { unscaledTime = true; }
};

/// The same, for the interface.
class SkeletonGraphicUnscaleTime : public SkeletonAnimationUnscaleTime {};

}  // namespace TarvelonRunner
