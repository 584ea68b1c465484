/*
 * Launches a pig in its idle loop and, on the first catch, plays a reaction that runs on into a
 * dizzy loop.
 */
#include "world/collectibles/pig_controller.h"

#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace TarvelonRunner {

void PigController::Describe(engine::Fields& fields) {
  FlyingCollectible::Describe(fields);
  fields.Require("skeleton", skeleton);
}

void PigController::Setup(float x, float y, float initialSpeed, PlayerCharacterController& runner) {
  Launch({x, y}, initialSpeed, runner);
  // A pig used before may still have the dizzy loop on its track.
  skeleton->State().ClearTracks();
  skeleton->GetSkeleton().SetToSetupPose();
  skeleton->State().SetAnimation(0, "idle", true);
}

void PigController::Collect() {
  TriggerEffects();
  if (justCollected) return;
  justCollected = true;
  skeleton->Play("active");
  skeleton->State().AddAnimation(0, "dizzy", true);
}

}  // namespace TarvelonRunner
