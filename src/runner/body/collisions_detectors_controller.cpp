#include "runner/body/collisions_detectors_controller.h"

#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "runner/body/bone_follower.h"
#include "runner/body/character_controller.h"
#include "runner/body/collisions_detector.h"
#include "runner/body/ragdoll.h"

namespace TarvelonRunner {

void CollisionsDetectorsController::Describe(engine::Fields& fields) {
  fields.Add("detectorsLayer", detectorsLayer);
}

void CollisionsDetectorsController::OnCreate() {
  skeletonAnimation = &Object().Require<engine::SkeletonRenderer>();
}

void CollisionsDetectorsController::OnEnable() {
  skeletonAnimation->worldUpdateListeners.Add(this, &CollisionsDetectorsController::FollowBones);
}

void CollisionsDetectorsController::OnDisable() {
  skeletonAnimation->worldUpdateListeners.RemoveAll(this);
}

void CollisionsDetectorsController::Initialize() {
  for (const Detector& detector : boneTable) {
    // Off at once: for the rest of this frame it would report to the new body.
    detector.transform->Object().SetActive(false);
    detector.transform->Object().Destroy();
  }
  boneTable.clear();

  engine::Skeleton& skeleton = skeletonAnimation->GetSkeleton();
  const Ragdoll& ragdoll = Object().Require<Ragdoll>();
  for (int part = 0; part < BodyParts::COUNT; ++part) {
    const int slot = ragdoll.Slots().Index(static_cast<BodySlot>(static_cast<int>(BodySlot::BbHeadUpper) + part));
    const engine::Attachment* bounds = FindBoundingBox(skeleton, slot, ragdoll.BoundsToAddName(), false);
    if (!bounds) continue;

    const int bone = skeleton.Data().slots[slot].bone;
    engine::SceneObject& object =
        CreateBoneFollower(Object(), skeleton, bone, " - Collisions detector", detectorsLayer);
    object.AddComponent<engine::Body>().SetBodyType(engine::BodyType::Kinematic);
    auto& collider = object.AddComponent<engine::PolygonCollider>();
    collider.SetPoints(bounds->box);
    collider.SetTrigger(true);
    auto& detector = object.AddComponent<CollisionsDetector>();
    detector.controller = &Object().Require<CharacterController>();
    detector.bodyPartIndex = part;
    boneTable.push_back({bone, &object.GetTransform()});
  }
}

void CollisionsDetectorsController::FollowBones() {
  for (const auto& [bone, transform] : boneTable) {
    engine::Skeleton& skeleton = skeletonAnimation->GetSkeleton();
    transform->SetLocalPosition(skeleton.WorldPose(bone).origin);
    transform->SetLocalRotation(skeleton.WorldRotation(bone));
  }
}

}  // namespace TarvelonRunner
