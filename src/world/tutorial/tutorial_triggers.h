#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace TarvelonRunner {

/// Switches the jump off, until the next lesson switches it on again.
class JumpDeactivator : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

/// A lesson: in its area the world all but stops and the hand shows a gesture, until the player makes it.
class TutorialActivator : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override { collided = dispatched = paused = false; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnFrame() override;

 private:
  virtual void ShowGesture(engine::Vec2 viewportPoint) = 0;
  /// Asked once in every frame of the lesson.
  virtual bool GestureMade() = 0;
  void Release();

  SoundClip sound;

  bool collided = false;
  bool dispatched = false;
  bool paused = false;
};

/// Waits for a tap.
class TutorialJumpActivator : public TutorialActivator {
 private:
  void ShowGesture(engine::Vec2 viewportPoint) override;
  bool GestureMade() override;
};

/// Waits until the screen has been held for a while; short holds add up.
class TutorialLongJumpActivator : public TutorialActivator {
 private:
  void ShowGesture(engine::Vec2 viewportPoint) override;
  bool GestureMade() override;

  float accum = 0;
  /// A finger that was down before the lesson starts no jump, so it does not count.
  bool pressed = false;
};

/// Kills the runner when it enters, once.
class KillCollider : public engine::Component {
 public:
  void OnEnable() override { collided = false; }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collided = false;
};

}  // namespace TarvelonRunner
