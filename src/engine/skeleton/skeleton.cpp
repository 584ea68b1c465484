/*
 * Holds one skeleton's changing state over shared data. All numbers lie in the flat `pose`, five
 * for each bone and then one for each slot, which animations and `SetLocalPose` write. Writers of
 * bone numbers set `worldStale`, and `WorldPose` works out the world matrices on the next request.
 */
#include "engine/skeleton/skeleton.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

[[noreturn]] void ThrowUnknown(const SkeletonData& data, std::string_view what, std::string_view name) {
  throw ContentError(fmt::format("{} has no {} \"{}\"", data.address, what, name));
}

}  // namespace

// The members are declared in the order they need each other: `pose` takes its size from `bones`
// and `slots`, so 3 bones and 2 slots make 17 numbers.
Skeleton::Skeleton(Asset<SkeletonData> skeletonData)
    : data(std::move(skeletonData)),
      skin(&data->DefaultSkin()),
      bones(data->bones.size()),
      slots(data->slots.size()),
      pose(bones.size() * BONE_CHANNELS + slots.size()) {
  // Copied, so that `CutParentLink` changes this skeleton and not the shared data.
  for (size_t i = 0; i < bones.size(); ++i) bones[i].parent = data->bones[i].parent;
  SetToSetupPose();
}

int Skeleton::BoneIndex(std::string_view name) const {
  if (data->FindBone(name) < 0) ThrowUnknown(*data, "bone", name);
  return data->FindBone(name);
}

int Skeleton::SlotIndex(std::string_view name) const {
  if (data->FindSlot(name) < 0) ThrowUnknown(*data, "slot", name);
  return data->FindSlot(name);
}

void Skeleton::CutParentLink(int bone) {
  bones[bone].parent = -1;
  worldStale = true;
}

void Skeleton::SetLocalPose(int bone, Vec2 position, float degrees) {
  // The scale stays as it is.
  float* local = &pose[static_cast<size_t>(bone) * BONE_CHANNELS];
  local[BONE_X] = position.x;
  local[BONE_Y] = position.y;
  local[BONE_ROTATION] = degrees;
  worldStale = true;
}

Affine Skeleton::LocalPose(int bone) const {
  const float* local = &pose[static_cast<size_t>(bone) * BONE_CHANNELS];
  return Affine::From({local[BONE_X], local[BONE_Y]}, local[BONE_ROTATION], {local[BONE_SCALE_X], local[BONE_SCALE_Y]});
}

const Affine& Skeleton::WorldPose(int bone) {
  if (worldStale) {
    // One pass is enough because a parent always comes before its children, so its world pose is
    // already new.
    for (int i = 0; i < BoneCount(); ++i) {
      bones[i].world = Parent(i) < 0 ? LocalPose(i) : bones[Parent(i)].world * LocalPose(i);
    }
    worldStale = false;
  }
  return bones[bone].world;
}

void Skeleton::DrawAt(int bone, Transform* transform) {
  bones[bone].drawnAt = transform;
  followsTransforms = true;
}

void Skeleton::SetSkin(std::string_view name) {
  // Checked first, so that an unknown name leaves the current skin in place.
  if (!data->FindSkin(name)) ThrowUnknown(*data, "skin", name);
  skin = data->FindSkin(name);
  // The slots still point at the old skin's attachments. This looks them up again, and also resets
  // opacities and attachments set by hand.
  SetSlotsToSetupPose();
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
  for (const SkeletonData::Skin* candidate : {skin, &data->DefaultSkin()}) {
    // Indexing by slot needs each skin to have a list for every slot, even an empty one.
    const auto found = std::ranges::find((*candidate)[slot], name, &Attachment::name);
    if (found != (*candidate)[slot].end()) return &*found;
  }
  return nullptr;
}

void Skeleton::SetToSetupPose() {
  for (size_t i = 0; i < bones.size(); ++i) std::ranges::copy(data->bones[i].setup, &pose[i * BONE_CHANNELS]);
  worldStale = true;
  SetSlotsToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (int slot = 0; slot < SlotCount(); ++slot) {
    ShowSetupAttachment(slot);
    pose[bones.size() * BONE_CHANNELS + slot] = data->slots[slot].color.a;
  }
}

size_t Skeleton::PoseIndex(const Animation::Channel& channel) const {
  // With 3 bones, the opacity of slot 1 is at 15 + 1 = 16, and the rotation of bone 2 at 10 + 2 =
  // 12.
  if (channel.kind == BONE_CHANNELS) return bones.size() * BONE_CHANNELS + channel.target;
  return static_cast<size_t>(channel.target) * BONE_CHANNELS + channel.kind;
}

float Skeleton::SetupValue(const Animation::Channel& channel) const {
  // A bone's `setup` has no element for this kind, so the slot must answer.
  if (channel.kind == BONE_CHANNELS) return data->slots[channel.target].color.a;
  return data->bones[channel.target].setup[channel.kind];
}

}  // namespace engine
