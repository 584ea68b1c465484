/*
 * Turns a described figure into placed sprites: Describe binds its fields by name, and Pieces
 * poses the skeleton afresh on each call and takes one sprite from each visible slot.
 */
#include "pack/figure.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/skeleton/animation_state.h"

namespace pack {

using namespace engine;

void Figure::Describe(Fields& fields) {
  fields.Add("sprite", sprite);
  fields.Add("skeleton", skeleton);
  fields.Add("skin", skin);
  fields.Add("animation", animation);
  fields.Add("time", time);
  fields.Add("at", at);
  fields.Add("rotation", rotation);
  fields.Add("scale", scale);
}

std::vector<Piece> Figure::Pieces(const std::vector<std::string>& hide) const {
  // Both sides are true with neither set and false with both, so either case throws.
  if (!sprite == !skeleton) throw ContentError("a figure is either a sprite or a skeleton");
  const Affine place = Affine::From(at, rotation, scale);
  if (sprite) return {{sprite, place}};

  Skeleton posed(skeleton);
  posed.SetSkin(skin);
  AnimationState state(posed);
  if (!animation.empty()) state.SetAnimation(0, animation, false);
  state.Advance(time);

  std::vector<Piece> pieces;
  for (int index : skeleton->drawOrder) {
    const SkeletonData::Slot& slot = skeleton->slots[index];
    const Attachment* attachment = posed.GetAttachment(index);
    // Part of a name is enough: "arm" hides "left-arm" and "armour".
    const auto hides = [&](const std::string& part) { return slot.name.find(part) != std::string::npos; };
    if (!attachment || !attachment->sprite || std::ranges::any_of(hide, hides)) continue;
    // Read from the right: the attachment on its bone, the bone in the skeleton, the skeleton in
    // the picture.
    pieces.push_back({attachment->sprite, place * posed.WorldPose(slot.bone) * attachment->placement});
  }
  return pieces;
}

}  // namespace pack
