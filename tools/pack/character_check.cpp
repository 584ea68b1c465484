#include "pack/character_check.h"

#include <algorithm>
#include <ranges>

#include "engine/assets/assets.h"
#include "engine/scene/content_check.h"
#include "engine/skeleton/skeleton.h"
#include "runner/body/ragdoll_slots.h"

namespace pack {
namespace {

using namespace engine;
using TarvelonRunner::BodySlot;

constexpr std::string_view CHARACTERS = "characters/spines/";

std::vector<std::string> RunnerAnimations() {
  std::vector<std::string> names = {"idle",     "hit",      "laughting", "landing", "dancing1",
                                    "dancing2", "dancing3", "dancing4",  "dancing5"};
  for (const std::string body : {"normal", "l-leg", "r-leg", "no-legs", "creeping", "creeping-no-arms"}) {
    names.insert(names.end(), {"running-" + body, "jumping-" + body});
    if (!body.starts_with("creeping")) names.push_back("falling-" + body);
  }
  return names;
}

bool BelowHip(const SkeletonData& data, int bone) {
  for (; bone >= 0; bone = data.bones[bone].parent) {
    if (data.bones[bone].name == "hip") return true;
  }
  return false;
}

}  // namespace

void CheckCharacter(const std::string& package, ContentCheck& check) {
  if (!package.starts_with(CHARACTERS)) return;
  check.MoveTo(package);
  Skeleton skeleton(LoadAsset<SkeletonData>(package + "/" + package.substr(CHARACTERS.size()) + "_SkeletonData"));
  for (const std::string& name : RunnerAnimations()) {
    if (!skeleton.Data().FindAnimation(name)) check.Fail("animations", "there is no \"" + name + "\"");
  }

  // A picture on a bone without a box of the ragdoll's would sink through the floor when the body falls.
  const Json ragdoll = Use<Assets>().ReadDocument("characters/rig/ragdoll", "fragment");
  const std::string& fallingBox = ragdoll["components"]["Ragdoll"]["boundsToAddName"].AsString();
  const SkeletonData& data = skeleton.Data();
  for (int slot = 0; slot < skeleton.SlotCount(); ++slot) {
    const Attachment* picture = skeleton.GetAttachment(slot);
    if (!picture || !picture->sprite || !BelowHip(data, data.slots[slot].bone)) continue;
    const auto fallsWith = [&](int other) {
      return data.slots[other].bone == data.slots[slot].bone &&
             std::ranges::any_of(skeleton.CurrentSkin()[other],
                                 [&](const Attachment& box) { return box.IsBoundingBox() && box.name == fallingBox; });
    };
    if (std::ranges::none_of(std::views::iota(0, skeleton.SlotCount()), fallsWith)) {
      check.Fail("attachments", "\"" + data.slots[slot].name + "\" has no \"" + fallingBox + "\" box to fall in");
    }
  }

  TarvelonRunner::RagdollSlots slots;
  Within(package, [&] { slots.Bind(skeleton); });
  for (int i = 0; i < static_cast<int>(BodySlot::Count); ++i) {
    const auto slot = static_cast<BodySlot>(i);
    slots.SetShown(slot, true);
    if (!slots.IsShown(slot)) {
      check.Fail("slots", "\"" + skeleton.Data().slots[slots.Index(slot)].name + "\" has nothing to show");
    }
  }
}

}  // namespace pack
