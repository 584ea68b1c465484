#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/skeleton/curve.h"

namespace engine {

/// The numbers of a bone's local pose, in the order they lie in a pose. A slot has one more, its opacity.
enum BoneChannel { BONE_X, BONE_Y, BONE_ROTATION, BONE_SCALE_X, BONE_SCALE_Y, BONE_CHANNELS };

/// What a slot can show: a sprite, or an outline for physics. Both are in the bone's space, in world units.
struct Attachment {
  bool IsBoundingBox() const { return !box.empty(); }

  std::string name;
  Asset<Sprite> sprite;
  Affine placement;
  std::vector<Vec2> box;
};

struct Animation {
  /// Moves one number of a bone or slot. The curve is added to the setup pose, or multiplies a scale or opacity.
  struct Channel {
    int target;
    /// A BoneChannel, or BONE_CHANNELS for a slot's opacity.
    int kind;
    Curve curve;
    /// Seconds that it runs ahead, around the loop.
    float phase = 0;
  };
  struct Cue {
    float time;
    std::string name;
  };
  struct Switch {
    int slot;
    std::vector<Cue> attachments;
  };

  std::string name;
  float duration = 0;
  std::vector<Channel> channels;
  std::vector<Switch> switches;
  std::vector<Cue> events;
};

/// A rig with its skins and animations (".skeleton.json", see docs/content.md). One that extends another shares the
/// other's animations. Finding by name gives -1 or null for what is not there.
class SkeletonData {
 public:
  static constexpr std::string_view KIND = "skeleton";
  /// Skeletons are written at 500 to the world unit.
  static constexpr float SCALE = 0.002f;
  static std::shared_ptr<SkeletonData> Load(const AssetSource& source);

  struct Bone {
    std::string name;
    /// Always an earlier bone; -1 for none.
    int parent = -1;
    float setup[BONE_CHANNELS] = {0, 0, 0, 1, 1};
  };
  struct Slot {
    std::string name;
    int bone = 0;
    /// What it shows in the setup pose; may be empty.
    std::string attachment;
    Color color;
    bool additive = false;
    /// Skins need not have a picture for it.
    bool optional = false;
  };
  /// The attachments of each slot, by slot index.
  using Skin = std::vector<std::vector<Attachment>>;

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Skin& DefaultSkin() const { return skins.at("default"); }

  std::string address;
  /// The seconds of a cross-fade.
  float defaultMix = 0;
  /// No part gets further than this from the origin.
  float reach = 0;
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  /// Slot indices from back to front.
  std::vector<int> drawOrder;
  std::map<std::string, Skin, std::less<>> skins{{"default", {}}};
  std::map<std::string, std::shared_ptr<const Animation>, std::less<>> animations;
  /// Held so that the rig is read once for all that extend it.
  Asset<SkeletonData> base;
};

}  // namespace engine
