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
  const std::string& BoundsToAddName() const { return boundsToAddName; }

  // The losses and burns, one for each body part, are for the CharacterController, which decides whether they may
  // happen. A loss cuts the part off with all that hangs from it.
  void LoseUpperHead();
  void LoseLowerHead();
  void LoseUpperTorso();
  void LoseMidTorso();
  void LoseLowerTorso();
  void LoseLeftArm();
  void LoseRightArm();
  void LoseLeftLeg();
  void LoseRightLeg();
  /// A burn bares the part's bones, and those of the parts that it spreads to, which then burn as well.
  void BurnUpperHead();
  void BurnLowerHead();
  void BurnUpperTorso();
  void BurnMidTorso();
  void BurnLowerTorso();
  void BurnLeftArm();
  void BurnRightArm();
  void BurnLeftLeg();
  void BurnRightLeg();
  void Kill();
  /// Lets the body fall only straight down.
  void ClearHipXVelocity();

  /// Neither changes the face of the dead runner.
  void SetRunFace();
  void SetOhFace();

  /// The index in the skeleton of each slot that losses, burns and faces switch. The lower torso's box is named
  /// without "Slot", as it always has been.
  int HeadUpperSkinSlot() const { return slots.Index(BodySlot::HeadUpperSkin); }
  int HeadLowerSkinSlot() const { return slots.Index(BodySlot::HeadLowerSkin); }
  int TorsoUpperSkinSlot() const { return slots.Index(BodySlot::TorsoUpperSkin); }
  int TorsoMidSkinSlot() const { return slots.Index(BodySlot::TorsoMidSkin); }
  int TorsoLowerSkinSlot() const { return slots.Index(BodySlot::TorsoLowerSkin); }
  int LArmUpperSkinSlot() const { return slots.Index(BodySlot::LArmUpperSkin); }
  int LArmLowerSkinSlot() const { return slots.Index(BodySlot::LArmLowerSkin); }
  int RArmUpperSkinSlot() const { return slots.Index(BodySlot::RArmUpperSkin); }
  int RArmLowerSkinSlot() const { return slots.Index(BodySlot::RArmLowerSkin); }
  int LLegUpperSkinSlot() const { return slots.Index(BodySlot::LLegUpperSkin); }
  int LLegLowerSkinSlot() const { return slots.Index(BodySlot::LLegLowerSkin); }
  int LLegFeetSkinSlot() const { return slots.Index(BodySlot::LLegFeetSkin); }
  int RLegUpperSkinSlot() const { return slots.Index(BodySlot::RLegUpperSkin); }
  int RLegLowerSkinSlot() const { return slots.Index(BodySlot::RLegLowerSkin); }
  int RLegFeetSkinSlot() const { return slots.Index(BodySlot::RLegFeetSkin); }
  int HeadUpperBoneSlot() const { return slots.Index(BodySlot::HeadUpperBone); }
  int HeadLowerBoneASlot() const { return slots.Index(BodySlot::HeadLowerBoneA); }
  int HeadLowerBoneBSlot() const { return slots.Index(BodySlot::HeadLowerBoneB); }
  int TorsoUpperBoneSlot() const { return slots.Index(BodySlot::TorsoUpperBone); }
  int TorsoMidBoneSlot() const { return slots.Index(BodySlot::TorsoMidBone); }
  int TorsoLowerBoneSlot() const { return slots.Index(BodySlot::TorsoLowerBone); }
  int LArmUpperBoneSlot() const { return slots.Index(BodySlot::LArmUpperBone); }
  int LArmLowerBoneSlot() const { return slots.Index(BodySlot::LArmLowerBone); }
  int RArmUpperBoneSlot() const { return slots.Index(BodySlot::RArmUpperBone); }
  int RArmLowerBoneSlot() const { return slots.Index(BodySlot::RArmLowerBone); }
  int LLegUpperBoneSlot() const { return slots.Index(BodySlot::LLegUpperBone); }
  int LLegLowerBoneASlot() const { return slots.Index(BodySlot::LLegLowerBoneA); }
  int LLegLowerBoneBSlot() const { return slots.Index(BodySlot::LLegLowerBoneB); }
  int LLegFeetBoneSlot() const { return slots.Index(BodySlot::LLegFeetBone); }
  int RLegUpperBoneSlot() const { return slots.Index(BodySlot::RLegUpperBone); }
  int RLegLowerBoneASlot() const { return slots.Index(BodySlot::RLegLowerBoneA); }
  int RLegLowerBoneBSlot() const { return slots.Index(BodySlot::RLegLowerBoneB); }
  int RLegFeetBoneSlot() const { return slots.Index(BodySlot::RLegFeetBone); }
  int HeadLowerBrainSlot() const { return slots.Index(BodySlot::HeadLowerBrain); }
  int TorsoUpperHeartSlot() const { return slots.Index(BodySlot::TorsoUpperHeart); }
  int HeadUpperCutSlot() const { return slots.Index(BodySlot::HeadUpperCut); }
  int HeadLowerCutSlot() const { return slots.Index(BodySlot::HeadLowerCut); }
  int TorsoMidCutSlot() const { return slots.Index(BodySlot::TorsoMidCut); }
  int TorsoLowerCutSlot() const { return slots.Index(BodySlot::TorsoLowerCut); }
  int LArmLowerCutSlot() const { return slots.Index(BodySlot::LArmLowerCut); }
  int RArmLowerCutSlot() const { return slots.Index(BodySlot::RArmLowerCut); }
  int LLegLowerCutSlot() const { return slots.Index(BodySlot::LLegLowerCut); }
  int RLegLowerCutSlot() const { return slots.Index(BodySlot::RLegLowerCut); }
  int LArmUpperCutSlot() const { return slots.Index(BodySlot::LArmUpperCut); }
  int RArmUpperCutSlot() const { return slots.Index(BodySlot::RArmUpperCut); }
  int LLegUpperCutSlot() const { return slots.Index(BodySlot::LLegUpperCut); }
  int RLegUpperCutSlot() const { return slots.Index(BodySlot::RLegUpperCut); }
  int HeadLowerFaceNormalSlot() const { return slots.Index(BodySlot::HeadLowerFaceNormal); }
  int HeadLowerFaceOhSlot() const { return slots.Index(BodySlot::HeadLowerFaceOh); }
  int HeadLowerFacePainSlot() const { return slots.Index(BodySlot::HeadLowerFacePain); }
  int HeadLowerFaceDeathSlot() const { return slots.Index(BodySlot::HeadLowerFaceDeath); }
  int BbHeadUpperSlot() const { return slots.Index(BodySlot::BbHeadUpper); }
  int BbHeadLowerSlot() const { return slots.Index(BodySlot::BbHeadLower); }
  int BbTorsoUpperSlot() const { return slots.Index(BodySlot::BbTorsoUpper); }
  int BbTorsoMidSlot() const { return slots.Index(BodySlot::BbTorsoMid); }
  int BbTorsoLower() const { return slots.Index(BodySlot::BbTorsoLower); }
  int BbLArmSlot() const { return slots.Index(BodySlot::BbLArm); }
  int BbRArmSlot() const { return slots.Index(BodySlot::BbRArm); }
  int BbLLegSlot() const { return slots.Index(BodySlot::BbLLeg); }
  int BbRLegSlot() const { return slots.Index(BodySlot::BbRLeg); }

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
  /// The bone's proxy, and then those of its children, depth first.
  void RecursivelyCreateBoneProxies(int bone);
  const engine::Attachment* GetRagdollBoundingBox(int bone) const;
  void AttachBoundingBoxRagdollCollider(engine::SceneObject& object, const engine::Attachment& box);
  void CreateJoints();
  void InitialStateSetup();
  void ReleaseBone(int boneIndex);
  void FollowAnimation();
  void PoseFreeBones();
  void DeactivateLeftBehind();

  /// False for the dead runner, and before there is a body.
  bool ShowsLivingFace() const;
  void NormalFace();
  void PainFace();
  void OhFace();
  void DeathFace();
  void ShowFace(BodySlot face);
  void LoseBodyPart(int part);
  /// An arm or a leg, unless it is gone.
  void BurnLimb(int part);
  /// The part takes damage from now on, until it goes out or falls off.
  void QueueBurn(int part);
  void BurnOverTime();
  void AdvanceDeadlyInjury();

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
  /// The joint limits of bonesRotationList, by bone index.
  std::map<int, engine::Vec2> bonesRotation;
  int hip = -1;
  /// A part burns once for each time that it is listed.
  std::vector<int> bodyPartsToHurtOverTime;
  bool dead = false;
  bool deadlyInjured = false;
  bool hurt = false;
  float accumToDie = 0;
};

}  // namespace TarvelonRunner
