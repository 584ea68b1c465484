/*
 * Makes a kinematic trigger object for each body part whose slot has a bounding box, and moves it
 * with its bone. Initialize drops the previous set and builds a new one from the slots and the box
 * name that Ragdoll supplies. While the component is enabled, the skeleton's world update calls
 * FollowBones, which goes through boneTable and copies each bone's pose to its trigger. The
 * CollisionsDetector on each object reports the contacts to the CharacterController.
 */
#include "runner/body/collisions_detectors_controller.h"

#include <array>

#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "runner/body/bone_follower.h"
#include "runner/body/character_controller.h"
#include "runner/body/collisions_detector.h"
#include "runner/body/ragdoll.h"

namespace TarvelonRunner {
namespace {

// By part number. A table at namespace scope, read with at(): GCC's undefined-behaviour checker misreads an index into
// a local array of member pointers.
constexpr std::array<int (Ragdoll::*)() const, BodyParts::COUNT> BOX_SLOTS = {
    &Ragdoll::BbHeadUpperSlot, &Ragdoll::BbHeadLowerSlot, &Ragdoll::BbTorsoUpperSlot,
    &Ragdoll::BbTorsoMidSlot,  &Ragdoll::BbTorsoLower,    &Ragdoll::BbLArmSlot,
    &Ragdoll::BbRArmSlot,      &Ragdoll::BbLLegSlot,      &Ragdoll::BbRLegSlot,
};

}  // namespace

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
  // Must mirror OnEnable: removal goes by the same this, and a listener left behind would keep
  // calling a disabled component.
  skeletonAnimation->worldUpdateListeners.RemoveAll(this);
}

void CollisionsDetectorsController::Initialize() {
  for (const Detector& detector : boneTable) {
    // Off at once: for the rest of this frame it would report to the new body.
    detector.transform->Object().SetActive(false);
    detector.transform->Object().Destroy();
  }
  boneTable.clear();

  const Ragdoll& ragdoll = Object().Require<Ragdoll>();
  // Has to be set before the loop, because GetBoundingBox hands it to the search for each part.
  ragdollBoundingBoxesName = ragdoll.BoundsToAddName();
  // The loop counter both picks the row of BOX_SLOTS and becomes the detector's bodyPartIndex, so
  // the table must stay in the order of the part numbers.
  for (int part = 0; part < BodyParts::COUNT; ++part) CreateBoneProxies((ragdoll.*BOX_SLOTS.at(part))(), part);
}

void CollisionsDetectorsController::CreateBoneProxies(int slot, int bodyPartIndex) {
  engine::Skeleton& skeleton = skeletonAnimation->GetSkeleton();
  const int bone = skeleton.Data().slots[slot].bone;
  const engine::Attachment* bounds = GetBoundingBox(slot);
  // Tested before anything is created, so a part without a box leaves neither an empty object nor
  // an entry in boneTable.
  if (!bounds) return;

  engine::SceneObject& object = CreateBoneFollower(Object(), skeleton, bone, " - Collisions detector", detectorsLayer);
  boneTable.push_back({bone, &object.GetTransform()});
  // Kinematic, because FollowBones places the object and no force or gravity should move it.
  object.AddComponent<engine::Body>().SetBodyType(engine::BodyType::Kinematic);
  AttachBoundingBoxCollider(object, *bounds);
  auto& detector = object.AddComponent<CollisionsDetector>();
  detector.bodyPartIndex = bodyPartIndex;
  detector.controller = &Object().Require<CharacterController>();
}

const engine::Attachment* CollisionsDetectorsController::GetBoundingBox(int slot) const {
  // Ragdoll makes the same search with true as the last argument, to get the very box that is
  // named here.
  return FindBoundingBox(skeletonAnimation->GetSkeleton(), slot, ragdollBoundingBoxesName, false);
}

void CollisionsDetectorsController::AttachBoundingBoxCollider(engine::SceneObject& object,
                                                              const engine::Attachment& box) {
  auto& collider = object.AddComponent<engine::PolygonCollider>();
  collider.SetPoints(box.box);
  collider.SetTrigger(true);
}

void CollisionsDetectorsController::FollowBones() {
  for (const auto& [bone, transform] : boneTable) {
    if (!transform) break;
    engine::Skeleton& skeleton = skeletonAnimation->GetSkeleton();
    // The skeleton's world pose is relative to the character, not to the scene:
    // Ragdoll::FollowAnimation has to put it through ToWorld. That is why it can be set here as a
    // local position and rotation.
    transform->SetLocalPosition(skeleton.WorldPose(bone).origin);
    transform->SetLocalRotation(skeleton.WorldRotation(bone));
  }
}

}  // namespace TarvelonRunner
