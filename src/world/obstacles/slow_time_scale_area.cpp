/*
 * Slows time while the runner's body parts are inside a trigger. A set of part indices records who
 * is inside: the first part in requests the slow motion, and the last one out, or lost, withdraws
 * it. The request is made in the name of this object, and `slowing` pairs the two sounds with it.
 * Disabling the component withdraws the request too.
 */
#include "world/obstacles/slow_time_scale_area.h"

#include <utility>

#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "foundation/time/time_manager.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {

void SlowTimeScaleArea::Describe(engine::Fields& fields) {
  fields.Add("newTimeScale", newTimeScale);
  fields.Add("transitionTimeIn", transitionTimeIn);
  fields.Add("transitionTimeOut", transitionTimeOut);
  fields.Add("activeWithBodyParts", activeWithBodyParts);
  fields.Require("collider", collider);
  fields.Add("slowInClip", slowInClip);
  fields.Add("slowOutClip", slowOutClip);
  fields.Operation("EnableCollision", this, &SlowTimeScaleArea::EnableCollision);
  fields.Operation("DisableCollision", this, &SlowTimeScaleArea::DisableCollision);
}

void SlowTimeScaleArea::OnEnable() {
  collider->SetEnabled(true);
  enableCollision = true;
  // A reused area must not start with parts left over from its last place, or the next one in
  // would not count as the first.
  bodyPartsInCollision.reset();
}

void SlowTimeScaleArea::OnDisable() {
  enableCollision = true;
  StopSlowTime();
}

void SlowTimeScaleArea::StartCollision(CharacterController& character, int bodyPartIndex) {
  auto* runner = dynamic_cast<PlayerCharacterController*>(&character);
  if (!runner || !enableCollision || !Counts(character, bodyPartIndex)) return;
  const bool first = bodyPartsInCollision.none();
  // If parts 2 and 5 enter, only part 2 starts the slow motion; both must leave before it ends.
  bodyPartsInCollision.set(bodyPartIndex);
  if (!first) return;

  playerCharacterController = runner;
  // Removing before adding keeps it to one subscription, whatever went before.
  runner->onLoseBodyPart.Remove(this, &SlowTimeScaleArea::LoseBodyPart);
  runner->onLoseBodyPart.Add(this, &SlowTimeScaleArea::LoseBodyPart);
  SlowTime(newTimeScale, transitionTimeIn);
}

void SlowTimeScaleArea::StopCollision(CharacterController& character, int bodyPartIndex) {
  // A part that was never recorded, say because it entered while collisions were off, must not end
  // the slow motion on leaving.
  if (!enableCollision || !Counts(character, bodyPartIndex) || !bodyPartsInCollision.test(bodyPartIndex)) return;
  if (bodyPartsInCollision.reset(bodyPartIndex).none()) StopSlowTime();
}

void SlowTimeScaleArea::LoseBodyPart(int bodyPart) {
  if (!enableCollision || bodyPartsInCollision.none()) return;
  bodyPartsInCollision.reset(bodyPart);
  // The parts that hung on the lost one are gone too, and their leaving would never be counted.
  for (int part = 0; part < BodyParts::COUNT; ++part) {
    if (!Counts(*playerCharacterController, part)) bodyPartsInCollision.reset(part);
  }
  if (bodyPartsInCollision.none()) StopSlowTime();
}

// Decides by the part's present state, so a part can enter while it counts and no longer count
// when it leaves. LoseBodyPart makes up for that.
bool SlowTimeScaleArea::Counts(const CharacterController& character, int bodyPartIndex) const {
  return activeWithBodyParts || character.BodyPartsActive().at(bodyPartIndex);
}

void SlowTimeScaleArea::SlowTime(float scale, float transition) {
  if (!enableCollision) return;
  Tarvelon::Chronos()->SlowTime(scale, transition, Object());
  // A repeated request can change the scale, but the sound is heard only when the slowing begins.
  if (!std::exchange(slowing, true) && slowInClip) {
    Tarvelon::SoundEmitter()->PlayOneShot(slowInClip, Tarvelon::Audio()->ObstaclesOutputGroup());
  }
}

// Does not look at `enableCollision`, so a request can be withdrawn while collisions are ignored.
// Calling it when nothing is slowed plays no sound.
void SlowTimeScaleArea::StopSlowTime() {
  bodyPartsInCollision.reset();
  if (playerCharacterController) {
    playerCharacterController->onLoseBodyPart.Remove(this, &SlowTimeScaleArea::LoseBodyPart);
  }
  // Pools make and shelve their copies before the time manager is there.
  if (Tarvelon::Chronos()) Tarvelon::Chronos()->StopSlowTime(transitionTimeOut, Object());
  if (std::exchange(slowing, false) && slowOutClip) {
    Tarvelon::SoundEmitter()->PlayOneShot(slowOutClip, Tarvelon::Audio()->ObstaclesOutputGroup());
  }
}

void SlowTimeScaleArea::Spend() {
  StopSlowTime();
  DisableCollision();
}

}  // namespace TarvelonRunner
