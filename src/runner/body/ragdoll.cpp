/*
 * Builds a physics body for each bone of the hip's tree, links the bodies with hinges, and carries
 * the pose both ways between them and the skeleton. Initialize works in a fixed order: old proxies
 * go, then come the bodies, the joints that need them, and last the slots and the face. In each
 * physics step FollowAnimation drives the attached proxies to their bones. Once ReleaseBone has
 * freed a proxy, physics moves it and PoseFreeBones writes its place back to the skeleton. OnFrame
 * reports death to the controller and switches off free parts that were left behind.
 */
#include "runner/body/ragdoll.h"

#include "engine/core/clock.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "runner/body/bone_follower.h"
#include "runner/body/character_controller.h"

namespace TarvelonRunner {
namespace {

using engine::Vec2;

constexpr float LEFT_BEHIND_VIEWPORT_X = -0.3f;
constexpr float FULL_TURN = 360;
constexpr float DEEPEST_DIP = 0.4f;
constexpr float CLEARANCE = 0.1f;

/// The floor holds only what has its middle above it, and in a hard crash the joints can push a foot further than that.
void LiftOutOfFloor(engine::Body& body) {
  const auto* collider = body.Object().GetComponent<engine::PolygonCollider>();
  // A part that DeactivateLeftBehind has switched off is not lifted any more.
  if (!collider || !body.Object().IsActive()) return;
  auto& physics = engine::Use<engine::Physics>();
  const Vec2 above = collider->Bounds().Center() + Vec2{0, DEEPEST_DIP};
  // The ray starts 0.4 above the collider's middle and ends at the middle, so it finds a floor
  // only when its surface lies at or above the middle.
  const auto floor = physics.Raycast(above, {0, -1}, DEEPEST_DIP, engine::LayerNamed("Floor").Mask());
  if (!floor || !physics.MayMeet(*collider, *floor->collider)) return;
  // Leaves the middle CLEARANCE above the surface. With a hit at distance 0.3 the surface is 0.1
  // above the middle, so the body rises by 0.4 - 0.3 + 0.1 = 0.2 and its middle ends 0.1 above the
  // floor.
  body.GetTransform().SetPosition(body.Position() + Vec2{0, DEEPEST_DIP - floor->distance + CLEARANCE});
}

}  // namespace

void Ragdoll::Describe(engine::Fields& fields) {
  fields.Add("boundsToAddName", boundsToAddName);
  fields.Add("density", density);
  fields.Add("fleshMaterial", fleshMaterial);
  fields.Add("ragdollLayer", ragdollLayer);
  fields.Add("freeRagdollLayer", freeRagdollLayer);
  fields.Add("angularDrag", angularDrag);
  fields.Add("massFalloffFactor", massFalloffFactor);
  fields.Add("bonesRotationList", bonesRotationList);
  fields.Add("onDeadlyInjury", onDeadlyInjury);
  fields.Add("onDeadlyInjuryEnd", onDeadlyInjuryEnd);
}

void Ragdoll::OnCreate() {
  controller = &Object().Require<CharacterController>();
  skeletonAnimation = &Object().Require<engine::SkeletonRenderer>();
}

void Ragdoll::OnEnable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &Ragdoll::BurnOverTime);
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &Ragdoll::FollowAnimation);
  skeletonAnimation->worldUpdateListeners.Add(this, &Ragdoll::PoseFreeBones);
}

void Ragdoll::OnDisable() {
  // Unlike OnEnable, this allows for a manager that no longer exists.
  if (auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
  skeletonAnimation->worldUpdateListeners.RemoveAll(this);
}

engine::Skeleton& Ragdoll::GetSkeleton() const {
  return skeletonAnimation->GetSkeleton();
}

void Ragdoll::Initialize() {
  // Cleared before InitialStateSetup, whose SetRunFace would choose the pain face if hurt were
  // still set.
  dead = deadlyInjured = hurt = false;
  accumToDie = 0;
  bodyPartsToHurtOverTime.clear();
  DestroyProxies();

  engine::Skeleton& skeleton = GetSkeleton();
  hip = skeleton.BoneIndex("hip");
  bonesRotation.clear();
  for (const auto& [name, range] : bonesRotationList) bonesRotation[skeleton.BoneIndex(name)] = range;

  // The vector is empty at this point, so each entry starts attached, with no joint and no
  // velocity. It must have its full size before the recursion, which writes to it by bone index.
  proxies.resize(skeleton.BoneCount());
  RecursivelyCreateBoneProxies(hip);
  CreateJoints();
  InitialStateSetup();
}

void Ragdoll::DestroyProxies() {
  for (const Proxy& proxy : proxies) {
    // Free bodies have been detached from the character and would outlive it, so the proxies are
    // destroyed one by one.
    if (proxy.body) proxy.body->Object().Destroy();
  }
  proxies.clear();
}

void Ragdoll::RecursivelyCreateBoneProxies(int bone) {
  engine::Skeleton& skeleton = GetSkeleton();
  engine::SceneObject& object = CreateBoneFollower(Object(), skeleton, bone, " - Ragdoll", ragdollLayer);
  auto& body = object.AddComponent<engine::Body>();
  // The hip keeps this mass as the base for the others; CreateJoints sets the mass of the rest
  // from it.
  body.UseAutoMass();
  proxies[bone].body = &body;
  // A bone without a box still gets a body, only without a collider, so that its children have
  // something to be joined to.
  if (const engine::Attachment* bounds = GetRagdollBoundingBox(bone)) {
    AttachBoundingBoxRagdollCollider(object, *bounds);
  }
  // Children always come after their parent.
  for (int child = bone + 1; child < skeleton.BoneCount(); ++child) {
    if (skeleton.Parent(child) == bone) RecursivelyCreateBoneProxies(child);
  }
}

const engine::Attachment* Ragdoll::GetRagdollBoundingBox(int bone) const {
  const engine::Skeleton& skeleton = GetSkeleton();
  for (int slot = 0; slot < skeleton.SlotCount(); ++slot) {
    if (skeleton.Data().slots[slot].bone != bone) continue;
    // Several slots can sit on one bone; the first that has the named box gives the shape.
    if (const engine::Attachment* bounds = FindBoundingBox(skeleton, slot, boundsToAddName, true)) return bounds;
  }
  return nullptr;
}

void Ragdoll::AttachBoundingBoxRagdollCollider(engine::SceneObject& object, const engine::Attachment& box) {
  auto& collider = object.AddComponent<engine::PolygonCollider>();
  collider.SetPoints(box.box);
  collider.SetDensity(density);
  collider.SetMaterial(fleshMaterial);
}

void Ragdoll::CreateJoints() {
  const engine::Skeleton& skeleton = GetSkeleton();
  // Parents before children, so that the masses fall off from the hip outwards.
  for (int bone = 0; bone < skeleton.BoneCount(); ++bone) {
    if (bone == hip || !proxies[bone].body) continue;
    engine::Body& body = *proxies[bone].body;
    // The parent has a body for certain: apart from the hip, which is skipped above, the recursion
    // reaches a bone only through its parent.
    engine::Body& parent = *proxies[skeleton.Parent(bone)].body;
    auto& joint = body.Object().AddComponent<engine::HingeJoint>();
    // The hinge sits at the child's own origin, expressed in the parent's space, so the child
    // turns about the root of its bone.
    joint.Connect(parent, parent.GetTransform().ToLocal(body.Position()));
    const auto limits = bonesRotation.find(bone);
    const Vec2 range = limits == bonesRotation.end() ? Vec2{} : limits->second;
    // A range of a full turn or more means no limit: -180 to 180 spans 360 and turns freely, while
    // -30 to 45 spans 75 and is kept. A bone that is not listed gets 0 to 0, which holds it stiff.
    joint.SetLimits(std::abs(range.y - range.x) < FULL_TURN ? std::optional(range) : std::nullopt);
    proxies[bone].joint = &joint;
    // With a factor of 0.4 and a hip of mass 10, its child gets 4 and its grandchild 1.6.
    body.SetMass(parent.Mass() * massFalloffFactor);
  }
}

void Ragdoll::InitialStateSetup() {
  // The faces are shown through slots, so binding has to come first.
  slots.Bind(GetSkeleton());
  SetRunFace();
}

engine::Transform& Ragdoll::GetBoneTransform(int boneIndex) const {
  return proxies.at(boneIndex).body->GetTransform();
}

engine::Transform& Ragdoll::GetBoneTransform(std::string_view boneName) const {
  return GetBoneTransform(GetSkeleton().BoneIndex(boneName));
}

void Ragdoll::Kill() {
  // Frees whatever is still attached below the hip too. Those bones keep their joints, so the body
  // falls as one piece.
  ReleaseBone(hip);
  dead = true;
  DeathFace();
}

void Ragdoll::ClearHipXVelocity() {
  proxies.at(hip).body->freezeX = true;
}

void Ragdoll::ReleaseBone(int boneIndex) {
  engine::Skeleton& skeleton = GetSkeleton();
  // Also for a bone that is free already: a limb can still be cut off a dead body.
  skeleton.CutParentLink(boneIndex);
  // The reference is emptied along with the joint: PoseFreeBones takes a bone without a joint as
  // cut off, and a second release finds nothing to destroy.
  if (auto joint = std::exchange(proxies[boneIndex].joint, nullptr)) {
    joint->SetEnabled(false);
    joint->Destroy();
  }

  // One upward pass is enough, because children come after their parents. If 4 hangs from 3 and 5
  // from 4, releasing 3 frees 4 and then 5, while a bone 6 that hangs from an attached bone is
  // skipped.
  for (int bone = boneIndex; bone < skeleton.BoneCount(); ++bone) {
    Proxy& proxy = proxies[bone];
    const int parent = skeleton.Parent(bone);
    if (proxy.free || (bone != boneIndex && (parent < 0 || !proxies[parent].free))) continue;
    proxy.free = true;
    engine::Body& body = *proxy.body;
    body.Object().SetParent(nullptr);
    body.Object().SetLayer(freeRagdollLayer);
    // The part flies on with the speed it had in the animation. There is none if it is freed
    // before the first physics step.
    if (proxy.velocity) body.SetVelocity(*proxy.velocity);
    body.angularDrag = angularDrag;
    skeleton.DrawAt(bone, &body.GetTransform());
  }
}

void Ragdoll::FollowAnimation() {
  const engine::Transform& character = GetTransform();
  for (int bone = 0; bone < std::ssize(proxies); ++bone) {
    Proxy& proxy = proxies[bone];
    if (proxy.body && proxy.free) LiftOutOfFloor(*proxy.body);
    if (!proxy.body || proxy.free) continue;
    engine::Skeleton& skeleton = GetSkeleton();
    const Vec2 target = character.ToWorld(skeleton.WorldPose(bone).origin);
    // Taken before the move, while the old position is still known. A target 0.1 away in a step of
    // 0.02 seconds gives a speed of 5, which ReleaseBone uses later.
    proxy.velocity = (target - proxy.body->Position()) / engine::Time().DeltaTime();
    proxy.body->MovePosition(target);
    proxy.body->MoveRotation(character.Rotation() + skeleton.WorldRotation(bone));
  }
}

void Ragdoll::PoseFreeBones() {
  for (int bone = 0; bone < std::ssize(proxies); ++bone) {
    const Proxy& proxy = proxies[bone];
    if (!proxy.body || !proxy.free) continue;
    engine::Skeleton& skeleton = GetSkeleton();
    // A bone that still has its joint is posed relative to its parent's body, and one that was cut
    // off relative to the character, since ReleaseBone has cut its link to the parent.
    const engine::Transform& reference = proxy.joint ? GetBoneTransform(skeleton.Parent(bone)) : GetTransform();
    const engine::Transform& own = proxy.body->GetTransform();
    skeleton.SetLocalPose(bone, reference.ToLocal(own.Position().XY()), own.Rotation() - reference.Rotation());
  }
}

void Ragdoll::OnFrame() {
  // Goes first, so that an injury whose time runs out now reaches the controller in the same
  // frame. The controller is then told again in each frame for as long as dead holds.
  AdvanceDeadlyInjury();
  if (dead) controller->Kill();
  DeactivateLeftBehind();
}

void Ragdoll::DeactivateLeftBehind() {
  const engine::Camera* camera = engine::Camera::Main();
  for (Proxy& proxy : proxies) {
    // An attached proxy stays: after a revive the camera needs a moment to find the runner.
    if (!proxy.body || !proxy.free) continue;
    // Acts on the flag from the frame before and then renews it. A part first seen at x = -0.31 is
    // only marked, and is switched off one frame later. Without a camera nothing gets marked.
    if (proxy.toDeactivate) proxy.body->Object().SetActive(false);
    proxy.toDeactivate =
        camera && camera->WorldToViewport(proxy.body->GetTransform().Position()).x < LEFT_BEHIND_VIEWPORT_X;
  }
}

}  // namespace TarvelonRunner
