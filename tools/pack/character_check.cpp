#include "pack/character_check.h"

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

}  // namespace

void CheckCharacter(const std::string& package, ContentCheck& check) {
  if (!package.starts_with(CHARACTERS)) return;
  check.MoveTo(package);
  Skeleton skeleton(LoadAsset<SkeletonData>(package + "/" + package.substr(CHARACTERS.size()) + "_SkeletonData"));
  for (const std::string& name : RunnerAnimations()) {
    if (!skeleton.Data().FindAnimation(name)) check.Fail("animations", "there is no \"" + name + "\"");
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
