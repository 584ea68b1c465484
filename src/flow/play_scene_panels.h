#pragma once

#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {
class CanvasGroup;
class Fields;
class RectTransform;
class Renderer;
class SceneObject;
class Text;
}  // namespace engine

namespace TarvelonRunner {

class AdrenalineController;
class ChallengeViewController;
class ChallengerListViewController;
class GodListViewController;
class PauseButtonController;
class SettingsViewController;
class ShareViewController;

/// The pieces of interface that the play scene's controller moves. The scene places each where it is seen, on an
/// object that bears the field's name.
struct PlayScenePanels {
  using Panel = engine::Ref<engine::RectTransform>;
  using Picture = engine::Ref<engine::Renderer>;
  using Group = engine::Ref<engine::CanvasGroup>;

  /// One panel's move. Its times are fractions of the controller's `introTime` going in, and `outroTime` going out.
  struct Slide {
    Panel PlayScenePanels::*panel;
    float duration;
    engine::Ease ease;
    float delay;
  };

  void DescribePanels(engine::Fields& fields);

  // Either side of a run.
  Panel coinsContainer, menu_logo;
  engine::Ref<engine::SceneObject> menu;
  Picture vignetteSpriteRenderer;

  // The main menu.
  Panel menu_backButton, menu_totalScoreContainer, menu_bestScoreContainer, menu_settingsButton, menu_main_playButton,
      menu_main_achievementsButton, menu_main_shareButton, menu_main_polaroid, menu_main_character_button,
      menu_main_dioramaButton, menu_main_callToAction1, menu_main_callToAction2;
  engine::Ref<ShareViewController> shareViewController;

  // The settings.
  Panel menu_settings_title, menu_settings_button01, menu_settings_button02, menu_settings_button03,
      menu_settings_button04, menu_settings_button05, menu_settings_languagesSection;
  Picture menu_settings_shadowImage;
  Group menu_creditsCanvasGroup;
  engine::Ref<SettingsViewController> settingsViewController;

  // The character selector.
  Panel menu_characters_name, menu_characters_kind, menu_characters_missionButton, menu_characters_statsContainer,
      menu_characters_carousel, menu_characters_carousel_backwardArrow, menu_characters_carousel_content,
      menu_characters_carousel_medal, menu_characters_carousel_forwardArrow, menu_characters_chooseTranspearentArea,
      menu_characters_missionPopUp;
  Group menu_characters_missionCanvasGroup;

  // The streaming modes.
  Panel menu_main_gameModeHeader, menu_main_runnerGameModeButton, menu_main_challengeGameModeButton,
      menu_main_godGameModeButton, menu_godGameModeTwitchMenu, menu_tutorialChallenge, menu_tutorialGod;
  engine::Ref<engine::Text> menu_main_gameModeHeaderText;
  Picture menu_godGameModeTwitchMenu_shadowImage;
  Group menu_tutorialCanvasGroup;
  engine::Ref<ChallengeViewController> challengeViewController;
  engine::Ref<ChallengerListViewController> challengerListViewController;
  engine::Ref<GodListViewController> godListViewController;
  engine::Ref<AdrenalineController> godRespawnAdrenalineController;

  // Boxes, offers and popups.
  Panel menu_dailyMissionClock, menu_dailyMissionPopUp, menu_coin_box, menu_mystery_box, menu_killsBoxOffer,
      gameplay_adrenalineShotAdOffer, gameplay_chestAdOffer, gameplay_chest;
  Picture menu_dailyMissionPopUp_shadowImage, menu_boxes_shadowImage, menu_killsBoxOffer_shadowImage,
      gameplay_chest_shadowImage;

  // Over the run.
  Panel gameplay_scoreContainer, gameplay_countdown, gameplay_dailyMissionAnoucement,
      gameplay_dailyMissionDescriptionAnoucement, gameplay_characterMissionDescriptionAnoucement,
      gameplay_characterMissionCompletedAnoucement, gameplay_dailyMissionGameplayCounter,
      gameplay_characterMissionCounter;
  Picture gameplay_criticalVignetteImage, gameplay_flash;
  engine::Ref<PauseButtonController> gameplay_pause;
  engine::Ref<engine::SceneObject> gameplay_MenuButton, gameplay_connectivityAlert;
};

}  // namespace TarvelonRunner
