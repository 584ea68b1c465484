/*
 * Loads a character's skeleton by name, hands it to the SkeletonRenderer of the object, sets its
 * unhurt look and starts the looping idle; unloading takes the data away from the renderer again.
 */
#include "meta/widgets/character_ragdoll_ui.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/packages/asset_package_store.h"
#include "runner/body/ragdoll_slots.h"

namespace TarvelonRunner {

void CharacterRagdollUI::SetSkeleton(const std::string& characterHandler) {
  // For the handler "bob" this asks the package "characters/spines/bob" for the asset
  // "bob_SkeletonData".
  auto data = AssetPackageStore::LoadAsset<engine::SkeletonData>("characters/spines/" + characterHandler,
                                                                 characterHandler + "_SkeletonData");
  if (!data) return engine::LogError("the character \"{}\" has no skeleton", characterHandler);
  auto& renderer = Object().Require<engine::SkeletonRenderer>();
  renderer.SetData(std::move(data));
  // Has to follow SetData, because the slots are bound to the skeleton that the renderer holds at
  // this moment.
  InitialStateSetup();
  renderer.State().SetAnimation(0, "idle", true);
}

void CharacterRagdollUI::UnloadAssets() {
  Object().Require<engine::SkeletonRenderer>().SetData(nullptr);
}

void CharacterRagdollUI::InitialStateSetup() {
  RagdollSlots slots;
  slots.Bind(Object().Require<engine::SkeletonRenderer>().GetSkeleton());
  slots.Show({BodySlot::HeadLowerFaceNormal});
}

}  // namespace TarvelonRunner
