#pragma once

#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace TarvelonRunner {

class Carousel;
class Character;
class CharacterController;

/// The panel where the player looks through the roster and picks a character. It holds its art only while it is
/// enabled.
class CharactersSelectorController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Makes the centred character the current one and goes back, if the player owns it.
  void Choose();
  static bool HasCompletedMission(int handlerHash);

  /// The carousel has settled on that character.
  engine::Event<const Character&> OnCharacterChanged;
  /// The thumbnails have been built.
  engine::Event<> OnAssetsLoaded;
  /// An owned character was chosen: the flow leaves the selector.
  engine::BoundEvent onChosen;

 private:
  /// A tap on the runner shown: it is chosen, or refused for one that is not owned.
  SoundClip selectClip, deniedClip;
  engine::MixerGroup clipsOutput;

  void CharactersUpdated();
  void UnloadAssets();
  void SetThumbnailSprite(int handlerHash);
  void OwnershipChanged(int handlerHash);
  void CultureInfoChanged(const std::string& cultureInfoName);
  void UpdateCharacterInfo(int handlerHash);
  void UpdateCharacterInfoFromIndex(int index);
  void UpdateCharacterSkeletonFromIndex(int index);
  void ShowMission(const Character& character);
  void SetChooseButton();

  engine::Ref<Carousel> carousel;
  engine::Ref<CharacterController> characterController;
  engine::Ref<engine::SceneObject> carouselContent;
  float carouselItemsDistance = 200;
  engine::Ref<engine::Text> nameText, kindText, missionText, chooseText, missionPopupProgress;
  /// By kind; any other kind has the first.
  std::vector<engine::Color> kindColors;
  engine::Ref<engine::Button> missionButton, chooseButton;
  engine::Ref<engine::SceneObject> completeMissionsLabel;
  // Each bar spans a range of one of the characters' multipliers.
  float minStrengthMultiplier = 0, maxStrengthMultiplier = 1;
  engine::Ref<engine::Transform> strengthFill;
  float minJumpMultiplier = 0, maxJumpMultiplier = 1;
  engine::Ref<engine::Transform> jumpFill;
  float minSpeedMultiplier = 0, maxSpeedMultiplier = 1;
  engine::Ref<engine::Transform> speedFill;
  engine::Ref<engine::Image> missionIcon, missionPopupThumbnailImage, missionPopupTutorialImage, missionPopupItemImage,
      missionPopupMedalImage;

  std::map<int, engine::Ref<engine::Image>> thumbnails;
  const Character* currentInfo = nullptr;
};

}  // namespace TarvelonRunner
