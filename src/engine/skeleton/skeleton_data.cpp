/*
 * Looks up the parts of a rig by name, with a linear search for bones and slots and a map search
 * for animations and skins.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

namespace engine {
namespace {

template <class Named>
int IndexOf(const std::vector<Named>& list, std::string_view name) {
  // With equal names the first one wins.
  const auto found = std::ranges::find(list, name, &Named::name);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

int SkeletonData::FindBone(std::string_view boneName) const {
  return IndexOf(bones, boneName);
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  return IndexOf(slots, slotName);
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  const auto found = animations.find(animationName);
  // The pointer is borrowed: the map's entry keeps the animation alive.
  return found == animations.end() ? nullptr : found->second.get();
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  const auto found = skins.find(skinName);
  return found == skins.end() ? nullptr : &found->second;
}

}  // namespace engine
