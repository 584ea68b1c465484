/*
 * Runs the tutorial's trigger areas. Entering a lesson slows time, shows the gesture and enables
 * input; OnFrame then asks the derived class each frame whether the gesture was made, and Release
 * brings time back and stops the display. The collided flags make a trigger act once until
 * OnEnable clears them.
 */
#include "world/tutorial/tutorial_triggers.h"

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "foundation/input/input_manager.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "foundation/time/time_manager.h"
#include "meta/tutorial/tutorial_manager.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {

namespace {

constexpr engine::Vec2 HAND_POINT{0.6f, 0.3f};
constexpr float LESSON_TIME_SCALE = 0.05f;
/// Only a pause takes the time scale below this.
constexpr float PAUSED_BELOW = LESSON_TIME_SCALE / 2;
// Real seconds.
constexpr float SLOWING_TIME = 0.1f;
constexpr float RELEASE_TIME = 0.5f;
constexpr float HOLD_TIME = 0.25f;

}  // namespace

void JumpDeactivator::OnTriggerEnter(engine::Collider&) {
  Tarvelon::Input()->SetInputEnabled(false);
}

void TutorialActivator::Describe(engine::Fields& fields) {
  fields.Add("sound", sound);
}

void TutorialActivator::OnTriggerEnter(engine::Collider&) {
  if (collided) return;
  collided = true;
  ShowGesture(HAND_POINT);
  Tarvelon::Chronos()->SlowTime(LESSON_TIME_SCALE, SLOWING_TIME, Object());
  // A JumpDeactivator may have switched input off, and without it the gesture could not be made.
  Tarvelon::Input()->SetInputEnabled(true);
  Tarvelon::SoundEmitter()->PlayOneShot(sound, Tarvelon::Audio()->UiOutputGroup());
}

void TutorialActivator::OnTriggerExit(engine::Collider&) {
  // Leaving the area without the gesture also has to end the slow motion.
  if (collided && !dispatched) Release();
}

void TutorialActivator::OnFrame() {
  if (!collided || dispatched) return;
  // A paused runner cannot jump: a gesture made now would end the lesson and send it into the wall.
  if (const bool standsStill = engine::Time().TimeScale() < PAUSED_BELOW; standsStill != paused) {
    // Acts only on a change, so Hide and Show are not called every frame. The limit is 0.025: the
    // lesson's own 0.05 is no pause, a scale of 0 is.
    paused = standsStill;
    paused ? Tarvelon::Tutorial()->Hide() : Tarvelon::Tutorial()->Show();
  }
  if (paused || !GestureMade()) return;
  dispatched = true;
  Release();
}

void TutorialActivator::Release() {
  Tarvelon::Chronos()->StopSlowTime(RELEASE_TIME, Object());
  Tarvelon::Tutorial()->Stop();
}

void TutorialJumpActivator::ShowGesture(engine::Vec2 viewportPoint) {
  Tarvelon::Tutorial()->StartJump(viewportPoint);
}

bool TutorialJumpActivator::GestureMade() {
  return Tarvelon::Input()->JustTouched();
}

void TutorialLongJumpActivator::ShowGesture(engine::Vec2 viewportPoint) {
  // Cleared at each start, since the same component can run its lesson again after being enabled
  // anew.
  accum = 0;
  pressed = false;
  Tarvelon::Tutorial()->StartLongJump(viewportPoint);
}

bool TutorialLongJumpActivator::GestureMade() {
  pressed |= Tarvelon::Input()->JustTouched();
  // Counts real time: at the lesson's scale of 0.05, a hold of 0.25 scaled seconds would take 5
  // real ones.
  if (pressed && Tarvelon::Input()->IsTouching()) accum += engine::Time().UnscaledDeltaTime();
  return accum >= HOLD_TIME;
}

void KillCollider::OnTriggerEnter(engine::Collider& other) {
  auto* runner = other.Object().GetComponent<PlayerCharacterController>();
  // Other colliders are ignored before the flag is set, so they do not use up the one kill.
  if (collided || !runner) return;
  collided = true;
  runner->Kill();
}

}  // namespace TarvelonRunner
