#pragma once

#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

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

  const engine::Ref<engine::SpriteRenderer>& back() const { return m_Back; }
  const engine::Ref<engine::SpriteRenderer>& front() const { return m_Front; }

 private:
  engine::Ref<engine::SpriteRenderer> m_Back;
  engine::Ref<engine::SpriteRenderer> m_Front;
};

/// The trigger at the cave's exit, which ends the camera's close-up.
class CaveExitCollider : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnTriggerEnter(engine::Collider& other) override;

  const engine::Ref<CameraSetter>& cameraSetter() const { return m_CameraSetter; }

 private:
  engine::Ref<CameraSetter> m_CameraSetter;
  /// Heard as the runner comes out into the daylight.
  SoundClip clip;
};

}  // namespace TarvelonRunner
