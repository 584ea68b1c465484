/*
 * Builds a `SkeletonData` from its JSON document. `Load` hands an empty one to `Loader`, which
 * copies in the base that the document extends, if there is one, and then lays the document's
 * bones, slots, animations and skins over it, in that order because each step looks up names from
 * earlier ones. At the end it checks that the wanted attachments exist and measures how far the
 * skeleton reaches.
 */
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/assets/package.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {
namespace {

// Animations stretch and throw parts beyond where the setup pose has them.
constexpr float REACH_MARGIN = 6;

/// Where a bone or a picture sits in its parent.
struct Placement {
  // What the members hold beforehand is the default for fields that are left out; `ReadBone`
  // relies on this.
  void Describe(Fields& fields) {
    fields.Add("at", at);
    fields.Add("rotation", rotation);
    fields.Add("scale", scale);
  }

  Vec2 at;
  float rotation = 0;
  Vec2 scale{1, 1};
};

int Known(int index, std::string_view what, std::string_view name) {
  // Turns the -1 of a failed search into an error, so that callers can use the result as an index.
  if (index < 0) throw ContentError(fmt::format("unknown {} \"{}\"", what, name));
  return index;
}

template <class Read>
void ForEachMember(const Json& object, std::string_view section, Read read) {
  // A section that the document leaves out is null and changes nothing.
  if (object.IsNull()) return;
  Within(section, [&] {
    for (const Json::Member& member : object.Members()) Within(member.key, [&] { read(member.key, member.value); });
  });
}

std::vector<Animation::Cue> ReadCues(const Json& json) {
  std::vector<Animation::Cue> cues;
  for (const Json& cue : json.Items()) {
    if (cue.Items().size() != 2) throw ContentError("expected [time, name]");
    cues.push_back({cue.Items()[0].AsFloat(), cue.Items()[1].AsString()});
  }
  // `ShowAttachments` searches by halves and needs this order. Equal times pass, and then the
  // later cue holds.
  if (!std::ranges::is_sorted(cues, {}, &Animation::Cue::time)) throw ContentError("the times must rise");
  return cues;
}

class Loader {
 public:
  explicit Loader(SkeletonData& data) : data(data) {}

  void Read(const Json& document) {
    Asset<SkeletonData> base;
    // Optional, so that a written 0 differs from a missing field, which keeps the base's value.
    std::optional<float> defaultMix;
    bool isRig = false;
    Json bones, slots, skins, animations;
    Fields fields;
    fields.Add("extends", base);
    fields.Add("rig", isRig);
    fields.Add("defaultMix", defaultMix);
    fields.Add("bones", bones);
    fields.Add("slots", slots);
    fields.Add("skins", skins);
    fields.Add("animations", animations);
    fields.Read(document, ReadContext());

    // Replaces everything in `data`, so it must come before any other change. Bones, slots and
    // skins are copied, while animations are shared through their pointers.
    if (base) data = *base;
    data.base = base;
    data.defaultMix = defaultMix.value_or(data.defaultMix);
    ForEachMember(bones, "bones", [this](auto& name, auto& json) { ReadBone(name, json); });
    ForEachMember(slots, "slots", [this](auto& name, auto& json) { ReadSlot(name, json); });
    ForEachMember(animations, "animations", [this](auto& name, auto& json) { ReadAnimation(name, json); });
    // Last of the four, because a skin's sheets are searched for the names that slots and
    // animations ask for.
    ForEachMember(skins, "skins", [this](auto& name, auto& json) { ReadSkin(data.skins[name], json); });
    // Skins taken from the base and not mentioned here know nothing of the new slots, and lookups
    // index them by slot.
    for (auto& [name, skin] : data.skins) skin.resize(data.slots.size());
    // A rig may leave pictures to the skeletons that extend it.
    if (!isRig) CheckPictures();
    MeasureReach();
  }

 private:
  void ReadBone(const std::string& name, const Json& json) {
    const bool isNew = data.FindBone(name) < 0;
    SkeletonData::Bone bone = isNew ? SkeletonData::Bone{name} : data.bones[data.FindBone(name)];
    // Back into the document's units, so that a bone changed only in part keeps the rest: 0.2
    // becomes 100 here and 0.2 again below.
    Placement place{Vec2{bone.setup[BONE_X], bone.setup[BONE_Y]} / SkeletonData::SCALE,
                    bone.setup[BONE_ROTATION],
                    {bone.setup[BONE_SCALE_X], bone.setup[BONE_SCALE_Y]}};
    std::string parent;
    Fields fields;
    place.Describe(fields);
    // Only a new bone can name a parent. As that must already be in the list, parents always come
    // before their children, which `WorldPose` and `MeasureReach` depend on.
    if (isNew) fields.Add("parent", parent);
    fields.Read(json, ReadContext());

    if (!parent.empty()) bone.parent = Known(data.FindBone(parent), "bone", parent);
    const Vec2 at = place.at * SkeletonData::SCALE;
    std::ranges::copy(std::array{at.x, at.y, place.rotation, place.scale.x, place.scale.y}, bone.setup);
    (isNew ? data.bones.emplace_back() : data.bones[data.FindBone(name)]) = bone;
  }

  void ReadSlot(const std::string& name, const Json& json) {
    // Unlike a bone, a slot of the base cannot be changed by naming it again.
    if (data.FindSlot(name) >= 0) throw ContentError("the slot exists already");
    // Unless told otherwise, a slot shows the attachment that has its own name.
    SkeletonData::Slot slot{.name = name, .attachment = name};
    std::string bone, behind;
    Fields fields;
    fields.Require("bone", bone);
    fields.Add("attachment", slot.attachment);
    fields.Add("color", slot.color);
    fields.Add("additive", slot.additive);
    fields.Add("optional", slot.optional);
    fields.Add("behind", behind);
    // A plain string is short for an object with only the bone.
    fields.Read(json.IsString() ? Json::Object({{"bone", json}}) : json, ReadContext());

    slot.bone = Known(data.FindBone(bone), "bone", bone);
    // Inserting before a slot puts the new one further back: with the order 0, 1, 2, a new slot 3
    // behind slot 1 gives 0, 3, 1, 2. Without `behind` it goes in front of all.
    const auto place = behind.empty() ? data.drawOrder.end()
                                      : std::ranges::find(data.drawOrder, Known(data.FindSlot(behind), "slot", behind));
    // The size is the index that the slot is about to get, so this must come before the push.
    data.drawOrder.insert(place, static_cast<int>(data.slots.size()));
    data.slots.push_back(std::move(slot));
  }

  void ReadAnimation(const std::string& name, const Json& json) {
    Animation animation;
    std::string like;
    Json bones, slots, events;
    Fields fields;
    fields.Add("like", like);
    fields.Add("duration", animation.duration);
    fields.Add("bones", bones);
    fields.Add("slots", slots);
    fields.Add("events", events);
    fields.Read(json, ReadContext());

    if (!like.empty()) {
      // The model must come from the base or have been read earlier. It may have the same name,
      // which changes an inherited animation.
      if (!data.FindAnimation(like)) throw ContentError(fmt::format("unknown animation \"{}\"", like));
      if (animation.duration != 0) throw ContentError("it has the duration of the animation that it is like");
      // Overwrites the whole animation, so the name, events and keys have to follow it.
      animation = *data.FindAnimation(like);
    }
    if (animation.duration <= 0) throw ContentError("it needs a duration");
    animation.name = name;
    // Given events replace the copied ones as a whole.
    if (!events.IsNull()) animation.events = Within("events", [&] { return ReadCues(events); });
    ForEachMember(bones, "bones", [&](auto& bone, auto& keys) { ReadBoneKeys(animation, bone, keys); });
    ForEachMember(slots, "slots", [&](auto& slot, auto& keys) { ReadSlotKeys(animation, slot, keys); });
    // A new object takes the place of the pointer, so the base's own animation stays unchanged.
    data.animations[name] = std::make_shared<Animation>(std::move(animation));
  }

  static void SetChannel(Animation& animation, Animation::Channel channel) {
    // At most one channel may move a number. `Blend` adds up what each channel contributes, so a
    // second one would count on top of the first.
    std::erase_if(animation.channels,
                  [&](auto& old) { return old.target == channel.target && old.kind == channel.kind; });
    animation.channels.push_back(std::move(channel));
  }

  void ReadBoneKeys(Animation& animation, const std::string& boneName, const Json& json) {
    static const std::map<std::string, std::vector<int>> KINDS = {{"x", {BONE_X}},
                                                                  {"y", {BONE_Y}},
                                                                  {"rotate", {BONE_ROTATION}},
                                                                  {"scaleX", {BONE_SCALE_X}},
                                                                  {"scaleY", {BONE_SCALE_Y}},
                                                                  {"scale", {BONE_SCALE_X, BONE_SCALE_Y}}};
    const int bone = Known(data.FindBone(boneName), "bone", boneName);
    // Read ahead of the other fields because all of them use it. It is written as a share of a
    // turn: 0.25 of a 2-second animation is 0.5 seconds.
    const float phase = json.Find("phase") ? json["phase"].AsFloat() * animation.duration : 0;
    for (const auto& [key, value] : json.Members()) {
      if (key == "like") {
        const int model = Known(data.FindBone(value.AsString()), "bone", value.AsString());
        // Loops over a copy, as `SetChannel` changes the list. Only channels that the model bone
        // has by now are taken, and the phases add up, so a chain of bones can each trail the one
        // before.
        for (const Animation::Channel& channel : std::vector(animation.channels)) {
          if (channel.target != model || channel.kind == BONE_CHANNELS) continue;
          SetChannel(animation, {bone, channel.kind, channel.curve, channel.phase + phase});
        }
      } else if (KINDS.contains(key)) {
        const Curve curve = Within(key, [&, &keys = value] { return Curve(keys, animation.duration); });
        // "scale" puts the same curve on both axes.
        for (int kind : KINDS.at(key)) SetChannel(animation, {bone, kind, curve, phase});
      } else if (key != "phase") {
        throw ContentError(fmt::format("unknown field \"{}\"", key));
      }
    }
  }

  void ReadSlotKeys(Animation& animation, const std::string& slotName, const Json& json) {
    const int slot = Known(data.FindSlot(slotName), "slot", slotName);
    Json alpha, show;
    Fields fields;
    fields.Add("alpha", alpha);
    fields.Add("show", show);
    fields.Read(json, ReadContext());
    if (!alpha.IsNull()) SetChannel(animation, {slot, BONE_CHANNELS, Curve(alpha, animation.duration)});
    // Added behind any switches copied from a model. `ShowAttachments` goes through them in order,
    // so for the same slot the last one decides.
    if (!show.IsNull()) animation.switches.push_back({slot, ReadCues(show)});
  }

  /// The attachments that the setup pose or an animation asks a slot for.
  std::set<std::string> WantedBy(int slot) const {
    std::set<std::string> names{data.slots[slot].attachment};
    for (const auto& [name, animation] : data.animations) {
      for (const Animation::Switch& change : animation->switches) {
        if (change.slot != slot) continue;
        for (const Animation::Cue& cue : change.attachments) names.insert(cue.name);
      }
    }
    // An empty name asks for nothing, so no picture has to exist for it.
    names.erase("");
    return names;
  }

  static void Put(std::vector<Attachment>& attachments, Attachment attachment) {
    // The newest attachment of a name wins, so a later sheet replaces pictures from an earlier one
    // or from the base.
    std::erase_if(attachments, [&](const Attachment& old) { return old.name == attachment.name; });
    attachments.push_back(std::move(attachment));
  }

  void ReadSkin(SkeletonData::Skin& skin, const Json& json) {
    // Gives a new skin, or one from a base with fewer slots, a list for every slot before they are
    // indexed.
    skin.resize(data.slots.size());
    std::vector<std::string> sheets;
    Json attachments;
    Fields fields;
    fields.Add("sheets", sheets);
    fields.Add("attachments", attachments);
    fields.Read(json, ReadContext());

    for (const std::string& sheet : sheets) {
      bool used = false;
      for (int slot = 0; slot < std::ssize(skin); ++slot) {
        for (const std::string& name : WantedBy(slot)) {
          // A sheet need not have every picture; one that supplies none at all is an error below.
          if (!Use<Assets>().Has(sheet + "#" + name, Sprite::KIND)) continue;
          Put(skin[slot], {name, LoadAsset<Sprite>(sheet + "#" + name)});
          used = true;
        }
      }
      if (!used) throw ContentError(fmt::format("sheets: \"{}\" has no sprite that a slot asks for", sheet));
    }
    // After the sheets, so that an attachment described by itself replaces a sheet's picture of
    // the same name.
    ForEachMember(attachments, "attachments", [&](auto& slot, auto& named) {
      std::vector<Attachment>& list = skin[Known(data.FindSlot(slot), "slot", slot)];
      for (const auto& [name, attachment] : named.Members()) Put(list, ReadAttachment(name, attachment));
    });
  }

  static Attachment ReadAttachment(const std::string& name, const Json& json) {
    Attachment attachment{name};
    Placement place;
    Fields fields;
    place.Describe(fields);
    // A `box` makes it an outline for physics; anything else must name a sprite.
    json.Find("box") ? fields.Require("box", attachment.box) : fields.Require("sprite", attachment.sprite);
    Within(name, [&] { fields.Read(json.IsString() ? Json::Object({{"sprite", json}}) : json, ReadContext()); });
    attachment.placement = Affine::From(place.at * SkeletonData::SCALE, place.rotation, place.scale);
    // Scaled to world units first and then placed, so the stored points are in the bone's space.
    // Placed at 0 with a scale of 2, a point at 50 ends up at 0.2.
    for (Vec2& point : attachment.box) point = attachment.placement.Point(point * SkeletonData::SCALE);
    return attachment;
  }

  void CheckPictures() const {
    for (int slot = 0; slot < std::ssize(data.slots); ++slot) {
      for (const std::string& name : WantedBy(slot)) {
        const auto has = [&](auto& skin) { return std::ranges::count(skin.second[slot], name, &Attachment::name) > 0; };
        // One skin that has it is enough, whichever it is.
        if (data.slots[slot].optional || std::ranges::any_of(data.skins, has)) continue;
        throw ContentError(fmt::format("slots: {}: no skin has the attachment \"{}\"", data.slots[slot].name, name));
      }
    }
  }

  void MeasureReach() {
    std::vector<float> distances;
    for (const SkeletonData::Bone& bone : data.bones) {
      // Adds up the lengths of the offsets from the root, as if the chain were stretched straight,
      // so turning a bone cannot make it longer. An offset of 3 and 4 adds 5.
      distances.push_back((bone.parent < 0 ? 0 : distances[bone.parent]) +
                          std::hypot(bone.setup[BONE_X], bone.setup[BONE_Y]));
    }
    for (const auto& [name, skin] : data.skins) {
      for (size_t slot = 0; slot < skin.size(); ++slot) {
        for (const Attachment& attachment : skin[slot]) {
          if (!attachment.sprite) continue;
          const Rect bounds = attachment.placement.Bounds(attachment.sprite->WorldRect());
          // The distance to the centre plus half the diagonal covers the picture at any angle: 6
          // by 8 around the origin gives 5.
          const float farthest = bounds.Center().Length() + bounds.Size().Length() / 2;
          // Starts from the base's reach, so it can grow but not shrink.
          data.reach = std::max(data.reach, distances[data.slots[slot].bone] + farthest + REACH_MARGIN);
        }
      }
    }
  }

  SkeletonData& data;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Load(const AssetSource& source) {
  auto data = std::make_shared<SkeletonData>();
  Loader(*data).Read(source.Document());
  // Set after `Read`, which may have copied the base's address over it.
  data->address = source.Address();
  return data;
}

}  // namespace engine
