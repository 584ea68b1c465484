#pragma once

#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Transform;

/// One posed copy of a SkeletonData. Bones and slots are addressed by their index in the data. "World" poses are in
/// the space of the object that shows the skeleton.
class Skeleton {
 public:
  explicit Skeleton(Asset<SkeletonData> data);

  const SkeletonData& Data() const { return *data; }
  /// These throw a ContentError for a name that the data lacks.
  int BoneIndex(std::string_view name) const;
  int SlotIndex(std::string_view name) const;
  int BoneCount() const { return static_cast<int>(bones.size()); }
  int SlotCount() const { return static_cast<int>(slots.size()); }

  /// -1 for a root, and for a bone whose link has been cut.
  int Parent(int bone) const { return bones[bone].parent; }
  /// The bone's local pose then counts from the skeleton's origin.
  void CutParentLink(int bone);
  void SetLocalPose(int bone, Vec2 position, float degrees);
  const Affine& WorldPose(int bone);
  float WorldRotation(int bone) { return WorldPose(bone).xAxis.Angle(); }
  /// Draws the bone, with what hangs on it, where `transform` is drawn. A bone that follows a physics body would
  /// otherwise move in steps.
  void DrawAt(int bone, Transform* transform);

  /// The skin's attachments take the place of the default skin's. Throws a ContentError for an unknown name.
  void SetSkin(std::string_view name);
  /// The current skin, or the default one.
  const SkeletonData::Skin& CurrentSkin() const { return *skin; }
  /// In the current skin, else in the default one; null when neither has it.
  const Attachment* FindAttachment(int slot, std::string_view name) const;
  const Attachment* GetAttachment(int slot) const { return slots[slot].attachment; }
  /// Null hides the slot.
  void SetAttachment(int slot, const Attachment* attachment) { slots[slot].attachment = attachment; }

  void SetToSetupPose();
  void SetSlotsToSetupPose();

 private:
  friend class AnimationState;
  friend class SkeletonRenderer;

  struct Bone {
    int parent = -1;
    Affine world;
    Affine drawn;
    Ref<Transform> drawnAt;
  };
  struct Slot {
    const Attachment* attachment = nullptr;
  };

  /// Where a channel's number lies in `pose`, and what the setup pose has there.
  size_t PoseIndex(const Animation::Channel& channel) const;
  float SetupValue(const Animation::Channel& channel) const;
  float SlotAlpha(int slot) const { return pose[bones.size() * BONE_CHANNELS + slot]; }
  Affine LocalPose(int bone) const;
  void ShowSetupAttachment(int slot) { SetAttachment(slot, FindAttachment(slot, data->slots[slot].attachment)); }

  Asset<SkeletonData> data;
  const SkeletonData::Skin* skin;
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  /// Each bone's channels, then each slot's opacity.
  std::vector<float> pose;
  bool worldStale = true;
  bool followsTransforms = false;
};

}  // namespace engine
