/*
 * Ties the panels, pictures, groups and controllers of PlayScenePanels to the names they have in
 * the scene. DescribePanels hands each member to engine::Fields with its name, through either
 * Require or Add. The play scene's controller moves these refs, often through slide tables that
 * point at the members, so they have to be bound before a Show or Hide method uses them.
 */
#include "flow/play_scene_panels.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "meta/hud/pause_button_controller.h"
#include "meta/offers/adrenaline_controller.h"
#include "meta/photo/share_view_controller.h"
#include "meta/settings/settings_view_controller.h"
#include "online/streaming/challenge_view_controller.h"
#include "online/streaming/challenger_list_view_controller.h"
#include "online/streaming/god_list_view_controller.h"

namespace TarvelonRunner {

// Each string repeats its member's name and has to match the scene object exactly, odd spellings
// included, so renaming one side means renaming the other. A new member of PlayScenePanels needs a
// line here too, or this method leaves it undescribed.
void PlayScenePanels::DescribePanels(engine::Fields& fields) {
  fields.Require("coinsContainer", coinsContainer);
  fields.Require("menu_logo", menu_logo);
  // A scene object and not a panel, since DestroyAllMenuRelated deactivates it as a whole; a Slide
  // row cannot point at it.
  fields.Require("menu", menu);
  // A renderer, because HideMenu fades its alpha instead of moving it.
  fields.Require("vignetteSpriteRenderer", vignetteSpriteRenderer);

  fields.Require("menu_backButton", menu_backButton);
  fields.Require("menu_totalScoreContainer", menu_totalScoreContainer);
  fields.Require("menu_bestScoreContainer", menu_bestScoreContainer);
  fields.Require("menu_settingsButton", menu_settingsButton);
  fields.Require("menu_main_playButton", menu_main_playButton);
  fields.Require("menu_main_achievementsButton", menu_main_achievementsButton);
  fields.Require("menu_main_shareButton", menu_main_shareButton);
  fields.Require("menu_main_polaroid", menu_main_polaroid);
  // ShowGameModeSelection tests refs of this kind before use, so treat a field entered with Add as
  // possibly empty. The slide tables name this one and the next.
  fields.Add("menu_main_character_button", menu_main_character_button);
  fields.Add("menu_main_dioramaButton", menu_main_dioramaButton);
  fields.Add("menu_main_callToAction1", menu_main_callToAction1);
  fields.Add("menu_main_callToAction2", menu_main_callToAction2);
  fields.Require("shareViewController", shareViewController);

  fields.Require("menu_settings_title", menu_settings_title);
  fields.Require("menu_settings_button01", menu_settings_button01);
  fields.Require("menu_settings_button02", menu_settings_button02);
  fields.Require("menu_settings_button03", menu_settings_button03);
  fields.Require("menu_settings_button04", menu_settings_button04);
  fields.Require("menu_settings_button05", menu_settings_button05);
  fields.Require("menu_settings_languagesSection", menu_settings_languagesSection);
  fields.Require("menu_settings_shadowImage", menu_settings_shadowImage);
  fields.Require("menu_creditsCanvasGroup", menu_creditsCanvasGroup);
  fields.Require("settingsViewController", settingsViewController);

  fields.Add("menu_characters_name", menu_characters_name);
  fields.Add("menu_characters_kind", menu_characters_kind);
  fields.Add("menu_characters_missionButton", menu_characters_missionButton);
  fields.Add("menu_characters_statsContainer", menu_characters_statsContainer);
  // Switched off once the content has slid out. The Carousel component is looked up on the
  // content's parent and not through this ref, so that nesting in the scene matters.
  fields.Add("menu_characters_carousel", menu_characters_carousel);
  fields.Add("menu_characters_carousel_backwardArrow", menu_characters_carousel_backwardArrow);
  fields.Add("menu_characters_carousel_content", menu_characters_carousel_content);
  fields.Add("menu_characters_carousel_medal", menu_characters_carousel_medal);
  fields.Add("menu_characters_carousel_forwardArrow", menu_characters_carousel_forwardArrow);
  fields.Add("menu_characters_chooseTranspearentArea", menu_characters_chooseTranspearentArea);
  fields.Add("menu_characters_missionPopUp", menu_characters_missionPopUp);
  fields.Add("menu_characters_missionCanvasGroup", menu_characters_missionCanvasGroup);

  fields.Add("menu_main_gameModeHeader", menu_main_gameModeHeader);
  fields.Add("menu_main_runnerGameModeButton", menu_main_runnerGameModeButton);
  fields.Add("menu_main_challengeGameModeButton", menu_main_challengeGameModeButton);
  fields.Add("menu_main_godGameModeButton", menu_main_godGameModeButton);
  fields.Add("menu_godGameModeTwitchMenu", menu_godGameModeTwitchMenu);
  // ShowTutorial switches exactly one of these two pages on, then fades in the group they share,
  // menu_tutorialCanvasGroup.
  fields.Add("menu_tutorialChallenge", menu_tutorialChallenge);
  fields.Add("menu_tutorialGod", menu_tutorialGod);
  fields.Add("menu_main_gameModeHeaderText", menu_main_gameModeHeaderText);
  fields.Add("menu_godGameModeTwitchMenu_shadowImage", menu_godGameModeTwitchMenu_shadowImage);
  fields.Add("menu_tutorialCanvasGroup", menu_tutorialCanvasGroup);
  fields.Add("challengeViewController", challengeViewController);
  fields.Add("challengerListViewController", challengerListViewController);
  fields.Add("godListViewController", godListViewController);
  fields.Add("godRespawnAdrenalineController", godRespawnAdrenalineController);

  // The clock's object must also carry a CanvasGroup, which ShowDailyMissionClock requires in
  // order to set its alpha.
  fields.Require("menu_dailyMissionClock", menu_dailyMissionClock);
  fields.Require("menu_dailyMissionPopUp", menu_dailyMissionPopUp);
  fields.Add("menu_coin_box", menu_coin_box);
  fields.Add("menu_mystery_box", menu_mystery_box);
  fields.Add("menu_killsBoxOffer", menu_killsBoxOffer);
  // This offer and the next need their controllers, AdrenalineController and
  // ChestAdOfferController, on the same objects, since ShowAdOffer looks them up there.
  fields.Add("gameplay_adrenalineShotAdOffer", gameplay_adrenalineShotAdOffer);
  fields.Add("gameplay_chestAdOffer", gameplay_chestAdOffer);
  fields.Add("gameplay_chest", gameplay_chest);
  fields.Require("menu_dailyMissionPopUp_shadowImage", menu_dailyMissionPopUp_shadowImage);
  // One shade serves both the coin box and the mystery box, so hiding either box fades it for the
  // other as well.
  fields.Add("menu_boxes_shadowImage", menu_boxes_shadowImage);
  // Its object carries KillsBoxOfferController, and its parent is switched on and off with the
  // offer, so it cannot sit at the root of the scene.
  fields.Add("menu_killsBoxOffer_shadowImage", menu_killsBoxOffer_shadowImage);
  fields.Add("gameplay_chest_shadowImage", gameplay_chest_shadowImage);

  fields.Require("gameplay_scoreContainer", gameplay_scoreContainer);
  fields.Require("gameplay_countdown", gameplay_countdown);
  fields.Require("gameplay_dailyMissionAnoucement", gameplay_dailyMissionAnoucement);
  fields.Require("gameplay_dailyMissionDescriptionAnoucement", gameplay_dailyMissionDescriptionAnoucement);
  fields.Require("gameplay_characterMissionDescriptionAnoucement", gameplay_characterMissionDescriptionAnoucement);
  fields.Require("gameplay_characterMissionCompletedAnoucement", gameplay_characterMissionCompletedAnoucement);
  fields.Require("gameplay_dailyMissionGameplayCounter", gameplay_dailyMissionGameplayCounter);
  fields.Require("gameplay_characterMissionCounter", gameplay_characterMissionCounter);
  fields.Require("gameplay_criticalVignetteImage", gameplay_criticalVignetteImage);
  fields.Require("gameplay_flash", gameplay_flash);
  fields.Require("gameplay_pause", gameplay_pause);
  // Held as a scene object, as is the next, so neither can be named in a Slide row.
  fields.Require("gameplay_MenuButton", gameplay_MenuButton);
  fields.Require("gameplay_connectivityAlert", gameplay_connectivityAlert);
}

}  // namespace TarvelonRunner
