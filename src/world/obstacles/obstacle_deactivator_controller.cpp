/*
 * Drops an object onto the track and, when it lands, passes the contact to the obstacle beneath.
 * Setup places it and starts the looping fall, which physics carries on while the body is dynamic.
 * A trigger on one of the landing layers then freezes the body. OnCreate has to run before the
 * rest, since it finds the skeleton and the body that they use.
 */
#include "world/obstacles/obstacle_deactivator_controller.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner {

void ObstacleDeactivatorController::Describe(engine::Fields& fields) {
  fields.Add("dropClip", dropClip);
}

void ObstacleDeactivatorController::OnCreate() {
  skeletonAnimation = &Object().Require<engine::SkeletonRenderer>();
  body = &Object().Require<engine::Body>();
  landingLayers = engine::LayersNamed({"Obstacle", "SolidObstacle", "Floor"});
}

void ObstacleDeactivatorController::OnEnable() {
  body->SetBodyType(engine::BodyType::Dynamic);
  body->SetVelocity({});
}

void ObstacleDeactivatorController::Setup(float x, float y, std::string_view skinName) {
  GetTransform().SetPosition({x, y, 0});
  skeletonAnimation->GetSkeleton().SetToSetupPose();
  skeletonAnimation->GetSkeleton().SetSkin(skinName);
  skeletonAnimation->State().SetAnimation(0, "falling", true);
  Tarvelon::SoundEmitter()->PlayOneShot(dropClip, Tarvelon::Audio()->ObstaclesOutputGroup());
}

void ObstacleDeactivatorController::OnTriggerEnter(engine::Collider& other) {
  if (!(other.Object().GetLayer().Mask() & landingLayers)) return;
  skeletonAnimation->State().SetAnimation(0, "landing", false);
  // Gravity does not move a kinematic body, so with its velocity cleared it stays where it landed.
  body->SetBodyType(engine::BodyType::Kinematic);
  body->SetVelocity({});
  // Bare floor has no controller, so there it merely lands. The null character marks the contact
  // as a deactivator's.
  if (auto* obstacle = other.Object().GetComponent<ObstacleController>()) {
    obstacle->Collide(nullptr, false, ObstacleController::NO_BODY_PART, GetTransform().Position(), other);
  }
}

}  // namespace TarvelonRunner
