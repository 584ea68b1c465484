#pragma once

#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace TarvelonRunner {

class CameraSetter;

/// Tints the rock behind and in front of the runner for the environment that the cave is laid in.
class ChangeCave : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;

 private:
  engine::Ref<engine::SpriteRenderer> back;
  engine::Ref<engine::SpriteRenderer> front;
};

/// The trigger at the cave's exit, which ends the camera's close-up.
class CaveExitCollider : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<CameraSetter> cameraSetter;
};

}  // namespace TarvelonRunner
