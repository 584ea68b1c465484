// The shield: five seconds on the smooth mock-up floor, through every wall and over every gap.

#include "engine/core/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "runner/effects/character_sound_controller.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

/// The same for every shield, whatever gave it, so no content sets it.
constexpr float SHIELD_SECONDS = 5;
/// The extra speed then fades over one second.
constexpr float SLOW_DOWN_TIME = 3.7f;
constexpr float MOCKUP_REACH = 100;

/// Nearly opaque until late, with a slight shimmer.
float ShieldOpacity(float seconds) {
  const float fade = std::pow(seconds / SHIELD_SECONDS, 5.0f);
  const float shimmer = std::sin(std::pow(1.2f * seconds, 2.5f) * engine::DEG_TO_RAD) / 15;
  return engine::Clamp01(std::abs(1 - fade + shimmer));
}

}  // namespace

void PlayerCharacterController::RunOnMockupFloor(bool mockup) {
  auto& physics = engine::Use<engine::Physics>();
  physics.SetLayersCollide(characterLayer, floorLayer, !mockup);
  physics.SetLayersCollide(characterLayer, solidObstacleLayer, !mockup);
  physics.SetLayersCollide(characterLayer, floorMockupLayer, mockup);
}

void PlayerCharacterController::Immune(bool afterDeath) {
  shieldRenderer->sprite = afterDeath ? shieldYellow : shieldViolet;
  immuneMultiplier = afterDeath ? 1 : Tarvelon::Game()->ShieldSpeedMultiplier();
  shieldRenderer->Object().SetActive(true);
  ShowShield(1);
  immuneAccum = 0;
  isImmune = true;
  RunOnMockupFloor(true);
  if (afterDeath) soundController->PlayRevive();

  // In a dip that the mock-up floor bridges, there would be nothing left to stand on.
  auto& physics = engine::Use<engine::Physics>();
  if (physics.Raycast(FootCenter(), {0, -1}, MOCKUP_REACH, floorMockupMask)) return;
  if (const auto above = physics.Raycast(FootCenter(), {0, 1}, MOCKUP_REACH, floorMockupMask)) {
    GetTransform().SetPosition(above->point);
  }
}

void PlayerCharacterController::UpdateShield() {
  immuneAccum += engine::Time().DeltaTime();
  ShowShield(ShieldOpacity(immuneAccum));
  if (immuneMultiplier > 1 && immuneAccum >= SLOW_DOWN_TIME) {
    immuneMultiplier = engine::Lerp(Tarvelon::Game()->ShieldSpeedMultiplier(), 1.0f, immuneAccum - SLOW_DOWN_TIME);
  }
  if (immuneAccum >= SHIELD_SECONDS) {
    EndShield();
    soundController->PlayShieldDown();
  }
}

void PlayerCharacterController::ShowShield(float opacity) {
  shieldRenderer->color = engine::Color{}.WithAlpha(opacity);
  shieldGlow->SetLocalScale(opacity);
}

void PlayerCharacterController::EndShield() {
  RunOnMockupFloor(false);
  isImmune = false;
  immuneMultiplier = 1;
  shieldRenderer->Object().SetActive(false);
}

}  // namespace TarvelonRunner
