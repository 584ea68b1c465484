#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace engine {
struct Attachment;
class Skeleton;
}  // namespace engine

namespace TarvelonRunner {

/// The slots that every character's skeleton has, for injuries and faces to switch.
enum class BodySlot {
  // clang-format off
  HeadUpperSkin, HeadLowerSkin, TorsoUpperSkin, TorsoMidSkin, TorsoLowerSkin,
  LArmUpperSkin, LArmLowerSkin, RArmUpperSkin, RArmLowerSkin,
  LLegUpperSkin, LLegLowerSkin, LLegFeetSkin, RLegUpperSkin, RLegLowerSkin, RLegFeetSkin,
  LArmUpperCut, RArmUpperCut, LLegUpperCut, RLegUpperCut,
  // In the order of the body parts.
  BbHeadUpper, BbHeadLower, BbTorsoUpper, BbTorsoMid, BbTorsoLower, BbLArm, BbRArm, BbLLeg, BbRLeg,
  // From here on they are hidden on an unhurt body.
  HeadUpperBone, HeadLowerBoneA, HeadLowerBoneB, TorsoUpperBone, TorsoMidBone, TorsoLowerBone,
  LArmUpperBone, LArmLowerBone, RArmUpperBone, RArmLowerBone,
  LLegUpperBone, LLegLowerBoneA, LLegLowerBoneB, LLegFeetBone,
  RLegUpperBone, RLegLowerBoneA, RLegLowerBoneB, RLegFeetBone,
  HeadLowerBrain, TorsoUpperHeart,
  HeadUpperCut, HeadLowerCut, TorsoMidCut, TorsoLowerCut, LArmLowerCut, RArmLowerCut, LLegLowerCut, RLegLowerCut,
  HeadLowerFaceNormal, HeadLowerFaceOh, HeadLowerFacePain, HeadLowerFaceDeath,
  Count
  // clang-format on
};

/// Shows and hides the body slots of one skeleton.
class RagdollSlots {
 public:
  /// Notes what each slot shows, and hides wounds, bones and faces. Throws a ContentError for a missing slot.
  void Bind(engine::Skeleton& target);

  /// In the skeleton.
  int Index(BodySlot slot) const { return attachmentsBySlots[static_cast<std::size_t>(slot)].index; }
  bool IsShown(BodySlot slot) const;
  void SetShown(BodySlot slot, bool shown);
  void Show(std::initializer_list<BodySlot> slots);
  void Hide(std::initializer_list<BodySlot> slots);

 private:
  struct Entry {
    int index = -1;
    const engine::Attachment* attachment = nullptr;
  };

  engine::Skeleton* skeleton = nullptr;
  /// What each showed when it was bound.
  std::array<Entry, static_cast<std::size_t>(BodySlot::Count)> attachmentsBySlots;
};

}  // namespace TarvelonRunner
