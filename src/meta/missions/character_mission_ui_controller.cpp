/*
 * Loads the pictures of the running character's mission and puts them, with the progress text,
 * into the widgets of a run. `LoadAssets` comes first, because the set-up methods only hand over
 * the sprites it has stored. It depends in turn on `CharactersMissionsManagers::Setup`, whose
 * current mission and completed state decide what is loaded and shown. The counter method then
 * refreshes the texts as steps are made.
 */
#include "meta/missions/character_mission_ui_controller.h"

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/packages/asset_package_store.h"
#include "foundation/profile/player.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/missions/character_mission.h"
#include "meta/missions/character_mission_assets_manager.h"
#include "meta/missions/characters_missions_managers.h"
#include "meta/widgets/stamp.h"

namespace TarvelonRunner {
namespace {

// A character on trial takes precedence over the player's current one.
// `CharactersMissionsManagers::Setup` chooses in the same way, and the two must agree, or the
// pictures and the progress would belong to different characters.
int RunCharacterHash() {
  const Player& player = *Tarvelon::Player();
  return player.IsTryingACharacter() ? player.DemoCharacterHandlerHash() : player.CurrentCharacter()->HandlerHash();
}

// The mission is null before the manager's first `Setup`, and of the type `NONE` for a character
// without one. Both count as having no mission.
bool HasMission() {
  const CharacterMission* mission = Tarvelon::CharactersMissions()->Current();
  return mission && mission->Type() != CharacterMissionType::NONE;
}

}  // namespace

void CharacterMissionUIController::Describe(engine::Fields& fields) {
  fields.Require("descriptionThumbnailImage", descriptionThumbnailImage);
  fields.Require("descriptionTutorialImage", descriptionTutorialImage);
  fields.Require("descriptionItemImage", descriptionItemImage);
  fields.Require("descriptionProgress", descriptionProgress);
  fields.Require("completedThumbnailImage", completedThumbnailImage);
  fields.Require("completedCompleteImage", completedCompleteImage);
  fields.Require("counterThumbnailImage", counterThumbnailImage);
  fields.Require("counterText", counterText);
  fields.Add("particles", particles);
  fields.Add("clip", clip);
}

void CharacterMissionUIController::LoadAssets() {
  const std::string& handler = Tarvelon::Game()->Characters().at(RunCharacterHash())->Handler();
  // The index gives the sheet, and within that sheet the sprite is found by the character's
  // handle. Without a sheet the result is null and the package is not asked.
  const auto load = [&](const char* package, const std::optional<std::string>& sheet) {
    return sheet ? AssetPackageStore::LoadSubAsset<engine::Sprite>(package, *sheet, handler) : nullptr;
  };

  using Index = CharacterMissionAssetsManager;
  const Index& index = *Tarvelon::CharacterMissionAssetManager();
  if (HasMission()) charThumb = load(Index::THUMBNAILS_PACKAGE, index.GetThumbnailGameplayAssetName(handler));
  // The tutorial and item pictures appear only in the description of an unfinished mission, so a
  // completed one does without them. `SetupDescriptionPopUp` makes the same test before it uses
  // them.
  if (!Tarvelon::CharactersMissions()->Completed()) {
    mTutorial = load(Index::TUTORIALS_PACKAGE, index.GetTutorialGameplayAssetName(handler));
    mItem = load(Index::ITEMS_PACKAGE, index.GetItemGameplayAssetName(handler));
  }
  // They are first drawn as a run starts, which decoding them then would stall.
  for (const engine::Asset<engine::Sprite>& sprite : {charThumb, mTutorial, mItem}) {
    // Pictures that were skipped or not found are null here and have no texture to upload.
    if (sprite) engine::Use<engine::Graphics>().UploadAhead(sprite->texture);
  }
}

void CharacterMissionUIController::SetupDescriptionPopUp() {
  if (!HasMission()) return;
  // The counter's thumbnail is filled here too, since `SetCharacterMissionCounter` changes texts
  // only. This has to run before the counter is shown, even for a completed mission.
  descriptionThumbnailImage->sprite = counterThumbnailImage->sprite = charThumb;
  if (Tarvelon::CharactersMissions()->Completed()) return;
  descriptionTutorialImage->sprite = mTutorial;
  descriptionItemImage->sprite = mItem;
  // Reads the saved progress of the player, not the manager's count, for the same character whose
  // goal `ProgressText` looks up.
  descriptionProgress->SetText(ProgressText(Tarvelon::Player()->GetCharacterMissionProgress(RunCharacterHash())));
}

void CharacterMissionUIController::SetupCompletedPopUp() {
  if (!HasMission()) return;
  completedThumbnailImage->sprite = charThumb;
  Stamp(*completedCompleteImage, /*fadeDelay=*/0.8f, /*pressDelay=*/1.4f);
  // New positions are drawn at each call, within 4.5 units to either side and from 0.5 below to 1
  // above the parent's origin, so the bursts differ from one completion to the next.
  for (const auto& burst : particles) {
    const float x = engine::Random().Range(-4.5f, 4.5f);
    burst->GetTransform().SetLocalPosition(engine::Vec2{x, engine::Random().Range(-0.5f, 1.0f)});
    burst->Play();
  }
  Tarvelon::SoundEmitter()->PlayOneShot(clip, Tarvelon::Audio()->UiOutputGroup());
}

void CharacterMissionUIController::SetCharacterMissionCounter(int value) {
  if (!HasMission()) return;
  // The goal shown as the run sets off counts along with the counter.
  counterText->SetText(ProgressText(value));
  descriptionProgress->SetText(ProgressText(value));
}

std::string CharacterMissionUIController::ProgressText(int value) const {
  // A value of 3 with a goal of 10 gives "3/10". The goal is looked up with `at`, which needs an
  // entry for the character, so callers check `HasMission` first.
  return fmt::format("{}/{}", value, Tarvelon::Game()->CharacterMissionsObjectives().at(RunCharacterHash()));
}

}  // namespace TarvelonRunner
