/*
 * Decides whether a touch may set off an effect, and counts its uses. CollidedInternal asks Admits
 * who touched and with what, then TakeUse whether a use is left, and only then calls Collided for
 * the subclass to do the work. OnEnable arms the effect, and a later touch can arm it again.
 */
#include "world/obstacles/obstacle_custom_event.h"

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner {

PlayerCharacterController* ObstacleContact::Runner() const {
  return dynamic_cast<PlayerCharacterController*>(character);
}

void ObstacleCustomEvent::Describe(engine::Fields& fields) {
  fields.Add("uses", uses);
  fields.Add("timeToDeactivate", timeToDeactivate);
  fields.Add("timeToReactivate", timeToReactivate);
  fields.Add("collideWithArms", collideWithArms);
  fields.Add("collideWithDeactivators", collideWithDeactivators);
  fields.Add("collideWithCorpses", collideWithCorpses);
  fields.Add("collideIfImmune", collideIfImmune);
  fields.Add("collider", collider);
}

void ObstacleCustomEvent::Validate(engine::ContentCheck& check) {
  // The controller matches effects by collider, so a foreign or missing one would never be hit.
  // Without a controller no collider is needed.
  if (Object().GetComponent<ObstacleController>() && (!collider || &collider->Object() != &Object())) {
    check.Fail("collider", "must be one of the obstacle's own colliders");
  }
}

void ObstacleCustomEvent::OnCreate() {
  controller = Object().GetComponent<ObstacleController>();
}

void ObstacleCustomEvent::OnEnable() {
  Arm();
}

void ObstacleCustomEvent::CollidedInternal(const ObstacleContact& contact, bool immune) {
  // Admits goes first, so that a refused touch costs no use.
  if (Admits(contact, immune) && TakeUse()) Collided(contact);
}

void ObstacleCustomEvent::CollidedInternal(CharacterController* character) {
  if (character && !dynamic_cast<CorpseCharacterController*>(character) && TakeUse()) Collided(*character);
}

bool ObstacleCustomEvent::Admits(const ObstacleContact& contact, bool immune) const {
  if (!contact.character) return controller->InteractWithDeactivators() && collideWithDeactivators;
  const bool corpse = dynamic_cast<CorpseCharacterController*>(contact.character);
  const bool arm = contact.bodyPartIndex == BodyParts::LEFT_ARM || contact.bodyPartIndex == BodyParts::RIGHT_ARM;
  return (collideWithCorpses || !corpse) && (collideWithArms || !arm) && (collideIfImmune || !immune);
}

bool ObstacleCustomEvent::TakeUse() {
  const double now = engine::Time().Now();
  const auto gapReached = [&](float seconds) {
    return seconds > 0 && firstCollisionTime && now - *firstCollisionTime >= seconds;
  };
  // No timer runs; the gaps are checked at the next touch. With 1 second to deactivate and 5 to
  // reactivate, after a use at 0 a touch at 2 is refused, and one at 6 arms the effect and
  // succeeds.
  if (gapReached(timeToReactivate)) Arm();
  if (gapReached(timeToDeactivate)) used = true;
  if (used) return false;
  if (timeToDeactivate > 0) firstCollisionTime = now;
  // A uses value of 0 never gets in here and so sets no limit; 2 grants two touches and refuses
  // the third.
  if (usesCount > 0 && --usesCount == 0) used = true;
  return true;
}

void ObstacleCustomEvent::Arm() {
  used = false;
  firstCollisionTime.reset();
  usesCount = uses;
  Enable();
}

}  // namespace TarvelonRunner
