/*
 * Turns an admitted touch on an obstacle into damage, death, a lost arm, a burn or a fall into a
 * pit. The base class filters the touch and calls Collided, which does nothing without a
 * character. The harm itself goes to any character, while trauma and blood are for the runner
 * alone, since Runner() is null for others. HitEvent, KillEvent and BurnEvent can also leave the
 * names of the obstacle and its chunk in the session.
 */
#include "world/obstacles/harm_events.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"
#include "world/terrain/chunk.h"

namespace TarvelonRunner {
namespace {

// A hit of 2 on part 1 adds 2 * 0.5 * 1 = 1 trauma, on part 0 only 0.3.
constexpr float TRAUMA_PER_DAMAGE = 0.5f;
/// By body part.
constexpr std::array<float, BodyParts::COUNT> TRAUMA_FACTORS{0.3f, 1, 0.6f, 0.6f, 0.3f, 0.1f, 0.1f, 0.1f, 0.1f};
constexpr int LOST_ARM_DAMAGE = 1000;
constexpr float LOST_ARM_TRAUMA = 0.6f;

bool IsDeadly(int bodyPart) {
  return std::ranges::count(CharacterController::deadlyParts, bodyPart) > 0;
}

void RecordKiller(const engine::SceneObject& obstacle, const ObstacleContact& contact) {
  Tarvelon::Session()->killerChunkName = contact.chunkGO ? contact.chunkGO->name : "";
  Tarvelon::Session()->killerObstacle = obstacle.name;
}

}  // namespace

void HitEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("hitDamage", hitDamage);
}

void HitEvent::Collided(const ObstacleContact& contact) {
  if (!contact.character) return;
  const int part = contact.bodyPartIndex;
  const bool mutilated = contact.character->HurtBodyPart(part, hitDamage);
  if (PlayerCharacterController* runner = contact.Runner()) {
    runner->Stop();
    runner->PlayHit(contact.position);
    runner->PlayBlood(contact.position, false);
    runner->PlayHitAnimation();
    // A part that the table does not know shakes nothing.
    if (part >= 0 && part < std::ssize(TRAUMA_FACTORS)) {
      runner->AddTrauma(static_cast<float>(hitDamage) * TRAUMA_PER_DAMAGE * TRAUMA_FACTORS[part]);
    }
  }
  // Damage alone is no kill: the blow must take the part off, and the part must be a deadly one.
  // Hit listeners hear of either kind of blow, kill listeners only of a killing one.
  const bool killing = mutilated && IsDeadly(part);
  if (killing) killCharacterListeners.Raise(Object().name);
  hitListeners.Raise(Object().name, mutilated, part, hitDamage);
  if (killing) RecordKiller(Object(), contact);
}

void KillEvent::Collided(const ObstacleContact& contact) {
  if (!contact.character) return;
  ObstacleKillCharacter.Raise(Object().name);
  // Before the death, whose listeners may ask who did it.
  RecordKiller(Object(), contact);
  contact.character->Kill();
  if (PlayerCharacterController* runner = contact.Runner()) runner->PlayBlood(contact.position, false);
}

void LoseArmEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Add("anyDetector", anyDetector);
  fields.Add("leftArm", leftArm);
  fields.Add("rightArm", rightArm);
}

void LoseArmEvent::Collided(const ObstacleContact& contact) {
  if (!contact.character) return;
  const std::optional<int> arm = PickArm(contact.bodyPartIndex);
  // Ends without blood or trauma when no arm qualifies or HurtBodyPart does not report the arm as
  // lost.
  if (!arm || !contact.character->HurtBodyPart(*arm, LOST_ARM_DAMAGE)) return;
  if (PlayerCharacterController* runner = contact.Runner()) {
    runner->AddTrauma(LOST_ARM_TRAUMA);
    runner->PlayBlood(contact.position, false);
  }
}

// Without anyDetector the touching part matches one arm at most, so chance plays no role. With it
// and both arms allowed, a draw of 0.3 takes the left and 0.8 the right; with one arm allowed,
// nothing is drawn.
std::optional<int> LoseArmEvent::PickArm(int touchingPart) const {
  const bool left = leftArm && (anyDetector || touchingPart == BodyParts::LEFT_ARM);
  const bool right = rightArm && (anyDetector || touchingPart == BodyParts::RIGHT_ARM);
  if (left && (!right || engine::Random().Value() <= 0.5f)) return BodyParts::LEFT_ARM;
  if (right) return BodyParts::RIGHT_ARM;
  return std::nullopt;
}

void BurnEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Add("burnType", burnType);
}

void BurnEvent::Collided(const ObstacleContact& contact) {
  if (!contact.character || !contact.character->BurnBodyPartWith(contact.bodyPartIndex, burnType)) return;
  CharacterBurned.Raise();
  if (IsDeadly(contact.bodyPartIndex)) RecordKiller(Object(), contact);
}

void PitEvent::Disable() {
  maskCreated = false;
  StopListening();
}

void PitEvent::Collided(const ObstacleContact& contact) {
  // One fall until Disable: maskCreated keeps further parts of the same body from starting it
  // again, and a part that is no longer active cannot start it.
  if (maskCreated || !contact.character || !contact.character->BodyPartsActive().at(contact.bodyPartIndex)) return;
  runner = contact.Runner();
  chunk = contact.chunkGO ? contact.chunkGO->GetComponent<Chunk>() : nullptr;
  if (chunk) chunk->ActivateMask();
  contact.character->FallIntoPit();
  maskCreated = true;
  if (!runner) return;
  engine::Use<engine::Physics>().SetLayersCollide(engine::LayerNamed("FreeRagdoll"), engine::LayerNamed("Floor"),
                                                  false);
  // Added after FallIntoPit, so a state change made up to here does not use up the single notice
  // the listener takes.
  runner->changeMovementStateListeners.Add(this, &PitEvent::MovementStateChanged);
}

// Hears one change only, then stops listening. With the runner dead before it is added, that is
// the change out of death: going to idle is a revival and takes the mask away, while any other
// change leaves it.
void PitEvent::MovementStateChanged(CharacterMovementState* previous, CharacterMovementState* next) {
  StopListening();
  const bool revived =
      previous == PlayerCharacterController::DEAD_STATE && next == PlayerCharacterController::IDLE_STATE;
  if (revived && chunk) chunk->DeactivateMask();
}

void PitEvent::StopListening() {
  if (runner) runner->changeMovementStateListeners.Remove(this, &PitEvent::MovementStateChanged);
}

}  // namespace TarvelonRunner
