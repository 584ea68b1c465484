#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/bound_event.h"
#include "runner/body/ragdoll_slots.h"

namespace engine {
class Body;
class HingeJoint;
class SkeletonRenderer;
}  // namespace engine

namespace TarvelonRunner {

class CharacterController;

/// A physics body, the proxy, for each bone from the hip down. An attached proxy follows its animated bone; one that
/// has been cut free falls, and its bone follows it.
class Ragdoll : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { DestroyProxies(); }
  void OnFrame() override;

  /// Builds it for the skeleton that is shown now. Throws a ContentError when that lacks a bone or a slot.
  void Initialize();
  /// The proxy of a bone at or below the hip.
  engine::Transform& GetBoneTransform(int boneIndex) const;
  engine::Transform& GetBoneTransform(std::string_view boneName) const;
  const RagdollSlots& Slots() const { return slots; }
  const std::string& BoundsToAddName() const { return boundsToAddName; }

  /// These three are for the CharacterController, which decides whether they may happen.
  void Lose(int part);
  void Burn(int part);
  void Kill();
  /// Lets the body fall only straight down.
  void ClearHipXVelocity();

  /// Neither changes the face of the dead runner.
  void SetRunFace();
  void SetOhFace();

 private:
  struct Proxy {
    engine::Ref<engine::Body> body;
    engine::Ref<engine::HingeJoint> joint;
    /// Of its last step behind the animation.
    std::optional<engine::Vec2> velocity;
    bool free = false;
    /// Left the screen in the last frame.
    bool toDeactivate = false;
  };

  engine::Skeleton& GetSkeleton() const;
  void DestroyProxies();
  void CreateBoneProxy(int bone);
  const engine::Attachment* GetRagdollBoundingBox(int bone) const;
  void CreateJoint(int bone, std::optional<engine::Vec2> limits);
  void ReleaseBone(int boneIndex);
  void FollowAnimation();
  void PoseFreeBones();
  void DeactivateLeftBehind();

  void SetLivingFace(BodySlot face);
  void ShowFace(BodySlot face);
  void BurnOverTime();
  void AdvanceDeadlyInjury();
  void BurnHead();
  void BurnUpperTorso();
  void BurnLowerTorso();

  /// The bounding box that gives a bone its shape.
  std::string boundsToAddName;
  float density = 150;
  engine::PhysicsMaterial fleshMaterial;
  engine::Layer ragdollLayer;
  engine::Layer freeRagdollLayer;
  float angularDrag = 3;
  /// A proxy's mass against that of its parent.
  float massFalloffFactor = 0.4f;
  /// Joint limits in degrees from the setup pose, by bone. A bone that has none is stiff.
  std::map<std::string, engine::Vec2> bonesRotationList;
  /// The lower torso is lost; the time that this leaves has run out.
  engine::BoundEvent onDeadlyInjury;
  engine::BoundEvent onDeadlyInjuryEnd;

  engine::Ref<CharacterController> controller;
  engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
  /// By bone index; bones outside the hip's tree have no body.
  std::vector<Proxy> proxies;
  RagdollSlots slots;
  int hip = -1;
  /// A part burns once for each time that it is listed.
  std::vector<int> bodyPartsToHurtOverTime;
  bool dead = false;
  bool deadlyInjured = false;
  bool hurt = false;
  float accumToDie = 0;
};

}  // namespace TarvelonRunner
