/*
 * Lets an obstacle fall at a slant and settles it where it lands. Enabling gives the body its
 * sideways speed and leaves the downward part to gravity. The first trigger contact with the floor
 * stops it, switches the listed components, plays the effects and raises OnLanding. The crashed
 * flag blocks a second landing until the object is enabled again.
 */
#include "world/obstacles/falling_behavior.h"

#include "engine/audio/audio_clip.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner {
namespace {

// Starting 2 above the body and running 5 down, the ray reaches 3 below it, so it finds the
// surface from either side.
constexpr engine::Vec2 GROUND_RAY_START{0, 2};
constexpr float GROUND_RAY_LENGTH = 5;

}  // namespace

void FallingBehavior::Describe(engine::Fields& fields) {
  fields.Require("fallingAngle", fallingAngle);
  fields.Add("solidOnGround", solidOnGround);
  fields.Add("rotate", rotate);
  fields.Add("cameraLandingTrauma", cameraLandingTrauma);
  fields.Add("componentsToEnable", componentsToEnable);
  fields.Add("componentsToDisable", componentsToDisable);
  fields.Add("landingClip", landingClip);
  fields.Add("landingClipOutput", landingClipOutput);
  fields.Add("OnLanding", OnLanding);
}

void FallingBehavior::Validate(engine::ContentCheck& check) {
  // At 0 the tangent in OnEnable would be a divisor of zero, and past 90 it turns negative and
  // sends the fall the other way.
  if (fallingAngle <= 0 || fallingAngle >= 90) check.Fail("fallingAngle", "must lie between 0 and 90");
}

void FallingBehavior::OnCreate() {
  floorLayer = engine::LayerNamed("Floor");
  solidObstacleLayer = engine::LayerNamed("SolidObstacle");
  obstacleController = &Object().Require<ObstacleController>();
  body = &Object().Require<engine::Body>();
  originalLayer = Object().GetLayer();
}

void FallingBehavior::OnEnable() {
  SetCrashed(false);
  const float gravity = std::abs(engine::Use<engine::Physics>().Gravity().y * body->gravityScale);
  // After one second the downward speed equals gravity, so the velocity then points along
  // fallingAngle: at 60 degrees and gravity 10, about 5.8 sideways against 10 down. Earlier the
  // path is flatter, later steeper.
  body->SetVelocity({-gravity / std::tan(fallingAngle * engine::DEG_TO_RAD), 0});
}

void FallingBehavior::OnDisable() {
  // The landing may have changed the layer, and the next fall must start on the original one.
  Object().SetLayer(originalLayer);
}

void FallingBehavior::OnTriggerEnter(engine::Collider& other) {
  if (crashed || other.Object().GetLayer() != floorLayer) return;
  obstacleController->SetAnimation(0, "landing", false);
  SetCrashed(true);
  body->SetVelocity({});
  Tarvelon::SoundEmitter()->PlayOneShot(landingClip, landingClipOutput);
  if (solidOnGround) Object().SetLayer(solidObstacleLayer);
  if (const auto runner = Tarvelon::Session()->characterController; runner && cameraLandingTrauma > 0) {
    runner->AddTrauma(cameraLandingTrauma);
  }
  if (rotate) LieAlongGround();
  OnLanding.Raise();
}

void FallingBehavior::SetCrashed(bool value) {
  crashed = value;
  body->SetBodyType(crashed ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
  for (const auto& component : componentsToEnable) component->SetEnabled(crashed);
  for (const auto& component : componentsToDisable) component->SetEnabled(!crashed);
}

void FallingBehavior::LieAlongGround() {
  const auto ground = engine::Use<engine::Physics>().Raycast(body->Position() + GROUND_RAY_START, {0, -1},
                                                             GROUND_RAY_LENGTH, floorLayer.Mask());
  if (!ground) return;
  // Flat ground has its normal at 90 degrees and gives rotation 0; a normal at 120 gives 30.
  GetTransform().SetLocalRotation(ground->normal.Angle() - 90);
  // A fast fall has carried it into the ground within its last step.
  GetTransform().SetPosition(ground->point);
}

}  // namespace TarvelonRunner
