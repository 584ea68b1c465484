/*
 * Fills the character selection panel from the game's roster and the player's profile, and turns a
 * choice into the current character. Enabling the panel subscribes to the carousel, the roster,
 * the player's unlocks and the language, then builds one thumbnail per character; disabling undoes
 * both. An index event from the carousel refreshes the name, stats, mission and button, while its
 * change event swaps the runner that is displayed. currentInfo ties the parts together:
 * UpdateCharacterInfo sets it, and the choose button and Choose act on it. So UpdateCharacterInfo
 * has to run before either of them.
 */
#include "meta/selector/characters_selector_controller.h"

#include <fmt/core.h>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/packages/asset_package_store.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "meta/missions/character_mission.h"
#include "meta/selector/carousel.h"
#include "runner/body/character_controller.h"

namespace TarvelonRunner {
namespace {

using namespace engine;
using Self = CharactersSelectorController;

// Each package holds one sprite per character, looked up by the character's handler; the
// thumbnails also have a second one with the suffix "-locked".
constexpr const char* THUMBNAILS = "characters/thumbnails/ui";
constexpr const char* TUTORIALS = "characters/missions/tutorials/ui";
constexpr const char* ITEMS = "characters/missions/items/ui";
constexpr float BAR_TIME = 0.3f;
// The lowest multiplier still shows a tenth of the bar, so that it never looks empty.
constexpr float SHORTEST_BAR = 0.1f;

// Gives null for an index outside the roster. CharactersUpdated uses that as the end of its loop,
// and the carousel's listeners use it to ignore the index.
const Character* CharacterAt(int index) {
  const std::vector<int>& order = Tarvelon::Game()->CharactersHandlersHashes();
  return index >= 0 && index < std::ssize(order) ? Tarvelon::Game()->Characters().at(order[index]) : nullptr;
}

// Looks only at characters that have an objective. With no objectives at all the answer is true,
// as all_of is for an empty range.
bool AreAllMissionsComplete() {
  return std::ranges::all_of(Tarvelon::Game()->CharacterMissionsObjectives(),
                             [](const auto& objective) { return Self::HasCompletedMission(objective.first); });
}

// Scales the bar sideways only: the range's minimum gives a width of 0.1 and its maximum gives 1.
// The earlier tween is stopped first, or two of them would pull the same bar to different widths
// when the player swipes quickly.
void ShowStat(Transform& fill, float multiplier, float minMultiplier, float maxMultiplier) {
  KillTweens(fill);
  TweenScale(fill, Vec2{MathUtils::Map(multiplier, minMultiplier, maxMultiplier, SHORTEST_BAR, 1), 1}, BAR_TIME);
}

}  // namespace

void CharactersSelectorController::Describe(Fields& fields) {
  fields.Require("carousel", carousel);
  fields.Add("onChosen", onChosen);
  fields.Require("characterController", characterController);
  fields.Require("carouselContent", carouselContent);
  fields.Add("carouselItemsDistance", carouselItemsDistance);
  fields.Require("nameText", nameText);
  fields.Require("kindText", kindText);
  fields.Require("kindColors", kindColors);
  fields.Require("missionIcon", missionIcon);
  fields.Require("missionButton", missionButton);
  fields.Require("missionText", missionText);
  fields.Require("chooseButton", chooseButton);
  fields.Require("chooseText", chooseText);
  fields.Require("completeMissionsLabel", completeMissionsLabel);
  fields.Add("minStrengthMultiplier", minStrengthMultiplier);
  fields.Add("maxStrengthMultiplier", maxStrengthMultiplier);
  fields.Require("strengthFill", strengthFill);
  fields.Add("minJumpMultiplier", minJumpMultiplier);
  fields.Add("maxJumpMultiplier", maxJumpMultiplier);
  fields.Require("jumpFill", jumpFill);
  fields.Add("minSpeedMultiplier", minSpeedMultiplier);
  fields.Add("maxSpeedMultiplier", maxSpeedMultiplier);
  fields.Require("speedFill", speedFill);
  fields.Require("missionPopupThumbnailImage", missionPopupThumbnailImage);
  fields.Require("missionPopupTutorialImage", missionPopupTutorialImage);
  fields.Require("missionPopupItemImage", missionPopupItemImage);
  fields.Require("missionPopupMedalImage", missionPopupMedalImage);
  fields.Require("missionPopupProgress", missionPopupProgress);
  fields.Add("selectClip", selectClip);
  fields.Add("deniedClip", deniedClip);
  fields.Add("clipsOutput", clipsOutput);
  fields.Operation("Choose", this, &Self::Choose);
}

// The listeners are added before the thumbnails are built, so that an event the carousel raises
// during its Setup already reaches the panel. Whatever is added here needs its entry in OnDisable,
// or it would be added once more each time the panel is enabled.
void CharactersSelectorController::OnEnable() {
  carousel->indexListeners.Add(this, &Self::UpdateCharacterInfoFromIndex);
  carousel->characterChangeListeners.Add(this, &Self::UpdateCharacterSkeletonFromIndex);
  Tarvelon::Player()->unlockedCharacterListeners.Add(this, &Self::OwnershipChanged);
  Tarvelon::Player()->lockedCharacterListeners.Add(this, &Self::OwnershipChanged);
  Tarvelon::Game()->charactersListeners.Add(this, &Self::CharactersUpdated);
  Tarvelon::I18N()->cultureChangeListeners.Add(this, &Self::CultureInfoChanged);
  CharactersUpdated();
}

// The events carry different arguments, so the loop goes through their common base. They are
// detached before the art goes, since a late roster or ownership event would otherwise load
// sprites again for a panel that is closed.
void CharactersSelectorController::OnDisable() {
  for (EventBase* event : std::initializer_list<EventBase*>{
           &carousel->indexListeners, &carousel->characterChangeListeners,
           &Tarvelon::Player()->unlockedCharacterListeners, &Tarvelon::Player()->lockedCharacterListeners,
           &Tarvelon::Game()->charactersListeners, &Tarvelon::I18N()->cultureChangeListeners}) {
    event->RemoveAll(this);
  }
  UnloadAssets();
  // Comes after UnloadAssets, which has let go of the panel's sprites; before it they would still
  // be in use.
  Use<Assets>().UnloadUnused();
}

// Also runs at the start of every rebuild, so it has to cope with a panel that holds no thumbnails
// yet. The map is cleared along with the objects because its entries refer to their images. The
// medal image is left alone: its sprite is not set from here, only switched on and off.
void CharactersSelectorController::UnloadAssets() {
  for (Image* image : carouselContent->GetComponentsInChildren<Image>()) {
    image->sprite = nullptr;
    image->Object().Destroy();
  }
  thumbnails.clear();
  for (auto image : {missionIcon, missionPopupThumbnailImage, missionPopupTutorialImage, missionPopupItemImage}) {
    image->sprite = nullptr;
  }
}

void CharactersSelectorController::CharactersUpdated() {
  UnloadAssets();
  std::vector<SceneObject*> objects;
  // The number of objects built so far is also the next roster index, so carousel positions and
  // roster indices stay equal, which the index listeners rely on. At the default distance of 200
  // the thumbnails stand at 0, 200, 400 and so on.
  while (const Character* character = CharacterAt(static_cast<int>(objects.size()))) {
    SceneObject& thumbnail = SceneObject::Create("thumbnail-" + character->Handler(), carouselContent.Get());
    RectTransform::Of(thumbnail).SetAnchoredPosition({carouselItemsDistance * static_cast<float>(objects.size()), 0});
    // The entry must exist before SetThumbnailSprite, which finds the image through the map.
    thumbnails[character->HandlerHash()] = &thumbnail.AddComponent<Image>();
    thumbnail.AddComponent<Button>().pressedTint = Color();
    SetThumbnailSprite(character->HandlerHash());
    objects.push_back(&thumbnail);
  }
  // Looks the character up anew, as currentInfo may still point into the roster from before the
  // update.
  UpdateCharacterInfo(Tarvelon::Player()->CurrentCharacter()->HandlerHash());
  carousel->Setup(objects);
  OnAssetsLoaded.Raise();
}

// A locked character with the handler "abc" gets the sprite "abc-locked", an owned one gets "abc".
// The size is taken after the sprite is set, since the two pictures may differ in size.
void CharactersSelectorController::SetThumbnailSprite(int handlerHash) {
  const std::string& handle = Tarvelon::Game()->Characters().at(handlerHash)->Handler();
  const bool locked = !Tarvelon::Player()->IsCharacterUnlocked(handlerHash);
  Image& image = *thumbnails.at(handlerHash);
  image.sprite = AssetPackageStore::LoadAsset<Sprite>(THUMBNAILS, locked ? handle + "-locked" : handle);
  image.SetNativeSize();
}

void CharactersSelectorController::OwnershipChanged(int handlerHash) {
  // The event can name a character that has no thumbnail here, for which SetThumbnailSprite would
  // throw.
  if (!thumbnails.contains(handlerHash)) return;
  SetThumbnailSprite(handlerHash);
  if (handlerHash == currentInfo->HandlerHash()) UpdateCharacterInfo(handlerHash);
}

void CharactersSelectorController::CultureInfoChanged(const std::string&) {
  UpdateCharacterInfo(Tarvelon::Player()->CurrentCharacter()->HandlerHash());
}

void CharactersSelectorController::UpdateCharacterInfoFromIndex(int index) {
  if (const Character* character = CharacterAt(index)) UpdateCharacterInfo(character->HandlerHash());
}

// Separate from the info update, so the runner is set up only on the carousel's change event and
// not on every index it reports.
void CharactersSelectorController::UpdateCharacterSkeletonFromIndex(int index) {
  const Character* character = CharacterAt(index);
  if (!character) return;
  characterController->Initialize(character);
  OnCharacterChanged.Raise(*character);
}

// The hash must be in the roster, as at() throws otherwise. currentInfo is a plain pointer to a
// character that the game holds, and it is set first because SetChooseButton reads it.
void CharactersSelectorController::UpdateCharacterInfo(int handlerHash) {
  currentInfo = Tarvelon::Game()->Characters().at(handlerHash);
  const auto kind = static_cast<size_t>(currentInfo->Kind());
  nameText->SetText(currentInfo->Name());
  // With three colours, kind 2 takes the third and kind 5 falls back to the first. The list needs
  // at least one colour, or at(0) throws.
  kindText->color = kindColors.at(kind < kindColors.size() ? kind : 0);
  kindText->SetText(StringUtils::ToLower(Game::GetKindName(currentInfo->Kind())));
  ShowStat(*strengthFill, currentInfo->StrengthMultiplier(), minStrengthMultiplier, maxStrengthMultiplier);
  ShowStat(*jumpFill, currentInfo->JumpMultiplier(), minJumpMultiplier, maxJumpMultiplier);
  ShowStat(*speedFill, currentInfo->SpeedMultiplier(), minSpeedMultiplier, maxSpeedMultiplier);
  ShowMission(*currentInfo);
  SetChooseButton();
}

void CharactersSelectorController::ShowMission(const Character& character) {
  const int hash = character.HandlerHash();
  const auto picture = [&](const char* package) {
    return AssetPackageStore::LoadAsset<Sprite>(package, character.Handler());
  };
  missionPopupItemImage->sprite = missionIcon->sprite = picture(ITEMS);
  missionPopupThumbnailImage->sprite = picture(THUMBNAILS);
  missionPopupTutorialImage->sprite = picture(TUTORIALS);
  missionPopupMedalImage->SetEnabled(HasCompletedMission(hash));
  // Without an objective there is no count to show, and at() would have no entry to return.
  if (!Tarvelon::Game()->HasCharacterMission(hash)) return;
  missionPopupProgress->SetText(fmt::format("{}/{}", Tarvelon::Player()->GetCharacterMissionProgress(hash),
                                            Tarvelon::Game()->CharacterMissionsObjectives().at(hash)));
}

// Progress may run past the objective: with an objective of 10, both 10 and 12 count as complete
// and 9 does not. A character without a mission is never complete.
bool CharactersSelectorController::HasCompletedMission(int handlerHash) {
  const Game& game = *Tarvelon::Game();
  return game.HasCharacterMission(handlerHash) && Tarvelon::Player()->GetCharacterMissionProgress(handlerHash) >=
                                                      game.CharacterMissionsObjectives().at(handlerHash);
}

// A special character has no mission of its own: until it is owned, a label asks for all missions
// and both buttons are hidden. Any other character keeps both buttons visible, and they are merely
// disabled where they don't apply.
void CharactersSelectorController::SetChooseButton() {
  Player& player = *Tarvelon::Player();
  const int hash = currentInfo->HandlerHash();
  const bool special = currentInfo->Kind() == Game::GetSpecialKind();
  // The unlock comes before ownership is read below, so a special character that has just been
  // earned shows as usable at once.
  if (special && !player.IsCharacterUnlocked(hash) && AreAllMissionsComplete())
    player.UnlockCharacter(hash, std::nullopt, true);

  const bool owned = player.IsCharacterUnlocked(hash);
  const bool comingSoon = !special && currentInfo->Mission().Type() == CharacterMissionType::NONE;
  completeMissionsLabel->SetActive(special && !owned);
  missionButton->Object().SetActive(!special);
  missionButton->interactable = !comingSoon;
  missionText->SetEnabled(!comingSoon);
  chooseButton->Object().SetActive(!special || owned);
  chooseButton->interactable = owned && !comingSoon;
  // A locked character says so, rather than keep the label of the one shown before it.
  chooseText->SetText(Tarvelon::I18N()->UI().Get(comingSoon ? "commingSoon" : owned ? "use" : "locked"));
}

// Checks ownership itself, whatever state the button is in, so that a refused tap still gets its
// sound.
void CharactersSelectorController::Choose() {
  Player& player = *Tarvelon::Player();
  const int hash = currentInfo->HandlerHash();
  const bool owned = player.IsCharacterUnlocked(hash);
  Tarvelon::SoundEmitter()->PlayOneShot(owned ? selectClip : deniedClip, clipsOutput);
  if (!owned) return;
  // The second argument is false only for the demo character. The profile is updated before
  // onChosen is raised, so its listeners already find the new character there.
  player.SetCurrentCharacter(hash, hash != player.DemoCharacterHandlerHash());
  onChosen.Raise();
}

}  // namespace TarvelonRunner
