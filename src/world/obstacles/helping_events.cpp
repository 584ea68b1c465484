/*
 * Handles touches that change the run: shield, launch, slow motion, coins and colliders that give
 * way. Enable puts the areas and colliders in their starting state, and Collided spends the areas
 * or opens the colliders. Coins, the end of slow motion and the delayed opening do not look at who
 * touched, so whoever the base class admits sets them off.
 */
#include "world/obstacles/helping_events.h"

#include "engine/core/random.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "foundation/profile/player.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/slow_time_scale_area.h"

namespace TarvelonRunner {
namespace {

constexpr float MIN_COINS_FACTOR = 0.9f;
constexpr float MAX_COINS_FACTOR = 1.1f;

}  // namespace

void ShieldEvent::Collided(const ObstacleContact& contact) {
  if (PlayerCharacterController* runner = contact.Runner()) runner->Immune(false);
}

void GeyserEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("slowMoArea", slowMoArea);
}

void GeyserEvent::Enable() {
  slowMoArea->EnableCollision();
}

void GeyserEvent::Disable() {
  slowMoArea->DisableCollision();
}

void GeyserEvent::Collided(const ObstacleContact& contact) {
  PlayerCharacterController* runner = contact.Runner();
  if (!runner) return;
  runner->ApplyImpulse();
  slowMoArea->Spend();
}

void SlowTimeEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("slowTimeArea", slowTimeArea);
}

// Disable calls this too, so switching the effect off turns the area's collision on, unlike the
// geyser's.
void SlowTimeEvent::Enable() {
  slowTimeArea->EnableCollision();
}

void SlowTimeEvent::Collided(const ObstacleContact&) {
  slowTimeArea->Spend();
}

void CoinsEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("amount", amount);
}

void CoinsEvent::Collided(const ObstacleContact&) {
  const float granted = engine::Random().Range(MIN_COINS_FACTOR, MAX_COINS_FACTOR) * static_cast<float>(amount);
  // The cast cuts off the fraction: an amount of 5 draws from 4.5 to 5.5 and pays 4 or 5.
  Tarvelon::Player()->AddTweetCoins(static_cast<int>(granted));
}

void TurnTriggerEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Add("delay", delay);
  fields.Require("collidersToTurnTriggers", collidersToTurnTriggers);
}

void TurnTriggerEvent::Disable() {
  // Must come before the collider is forgotten, since SetIgnored does nothing without it.
  SetIgnored(false);
  ignoredCollider = nullptr;
}

void TurnTriggerEvent::Collided(const ObstacleContact& contact) {
  if (PlayerCharacterController* runner = contact.Runner()) {
    // Ignoring the pair lets the foot through while the colliders are still solid to others, and
    // it lasts until Disable.
    ignoredCollider = &runner->FootCollider();
    SetIgnored(true);
  }
  StartRoutine(TurnTriggers());
}

engine::Routine TurnTriggerEvent::TurnTriggers() {
  co_await engine::Seconds{delay};
  SetTriggers(true);
}

void TurnTriggerEvent::SetTriggers(bool triggers) {
  for (const auto& solid : collidersToTurnTriggers) solid->SetTrigger(triggers);
}

void TurnTriggerEvent::SetIgnored(bool ignored) {
  // Without a runner's touch since the last Disable there is nothing to undo.
  if (!ignoredCollider) return;
  for (const auto& solid : collidersToTurnTriggers) {
    engine::Use<engine::Physics>().IgnoreCollision(*ignoredCollider, *solid, ignored);
  }
}

}  // namespace TarvelonRunner
