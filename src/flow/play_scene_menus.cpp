/*
 * Moves the menus around a run in and out: main menu, mode choice, settings, character selector,
 * streaming menu, tutorials and mission popup. Most panel moves come from tables of slides, whose
 * times scale with introTime or outroTime. One menu is tied to the next through hideTime: hiding
 * the menu content, god mode menu, settings or selector sets it to the time given to that exit,
 * and many Show methods add it to their start delay. The old menu therefore has to be hidden
 * before the new one is shown.
 */
#include <fmt/core.h>

#include <utility>

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "flow/play_scene_controller.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/character.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/photo/polaroid_controller.h"
#include "meta/prompts/call_to_action_manager.h"
#include "meta/selector/carousel.h"
#include "online/streaming/challenger_list_view_controller.h"
#include "platform/stored_settings.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;
using P = PlayScenePanels;

constexpr float FIRST_SHOW_DELAY = 2;   // seconds, while the scene's own entrance plays
constexpr float SHOW_DELAY = 0.5f;      // seconds
constexpr float PLAY_BUTTON_DELAY = 1;  // seconds
constexpr float PRINT_CHANCE = 0.2f;
constexpr float OVERLAY_FADE = 0.2f;   // seconds
constexpr float MISSION_FADE = 0.21f;  // seconds
/// The part of the outro time that a menu takes to leave.
constexpr float MENU_HIDE = 1.1f, SELECTOR_HIDE = 0.65f;
constexpr int SECRET_CHARACTER = engine::Hash("satanin");

// Each row is a panel, a duration, an ease and a delay.
constexpr P::Slide SHOW_PLAY[] = {{&P::menu_main_playButton, 0.3f, Ease::OutExpo, 0.3f}};
constexpr P::Slide HIDE_PLAY[] = {{&P::menu_main_playButton, 0.3f, Ease::InExpo, 0.3f}};
constexpr P::Slide SHOW_MODES[] = {
    {&P::menu_main_runnerGameModeButton, 0.3f, Ease::OutExpo, 0.3f},
    {&P::menu_main_challengeGameModeButton, 0.3f, Ease::OutExpo, 0.3f},
    {&P::menu_main_godGameModeButton, 0.3f, Ease::OutExpo, 0.3f},
};
constexpr P::Slide HIDE_MODES[] = {
    {&P::menu_main_runnerGameModeButton, 0.3f, Ease::InExpo, 0.3f},
    {&P::menu_main_challengeGameModeButton, 0.3f, Ease::InExpo, 0.3f},
    {&P::menu_main_godGameModeButton, 0.3f, Ease::InExpo, 0.3f},
};
// The last arrivals end at 0.85 + 0.25 = 1.1 of introTime, the moment ShowMenuContent picks for a
// polaroid that is simply shown; retime both together.
constexpr P::Slide SHOW_BOTTOM_ROW[] = {
    {&P::menu_main_achievementsButton, 0.25f, Ease::OutBack, 0.45f},
    {&P::menu_main_shareButton, 0.25f, Ease::OutBack, 0.85f},
    {&P::menu_main_character_button, 0.25f, Ease::OutBack, 0.85f},
    {&P::menu_main_dioramaButton, 0.25f, Ease::OutBack, 0.05f},
};
constexpr P::Slide SHOW_TOP_ROW[] = {
    {&P::menu_totalScoreContainer, 0.25f, Ease::OutBack, 0.3f},
    {&P::menu_bestScoreContainer, 0.25f, Ease::OutBack, 0.5f},
    {&P::menu_settingsButton, 0.25f, Ease::OutBack, 0.7f},
    {&P::coinsContainer, 0.25f, Ease::OutBack, 0},
};
// The share and character buttons are the last out, at 0.85 + 0.25 = 1.1 of outroTime. MENU_HIDE
// is the same 1.1, so a slower row here needs a larger MENU_HIDE, or the next menu starts over
// this one. The coins panel has no row because HideMenuContent moves it by itself.
constexpr P::Slide HIDE_ROWS[] = {
    {&P::menu_main_dioramaButton, 0.25f, Ease::InBack, 0.05f},
    {&P::menu_main_achievementsButton, 0.25f, Ease::InBack, 0.45f},
    {&P::menu_main_shareButton, 0.25f, Ease::InBack, 0.85f},
    {&P::menu_main_character_button, 0.25f, Ease::InBack, 0.85f},
    {&P::menu_totalScoreContainer, 0.15f, Ease::InBack, 0},
    {&P::menu_bestScoreContainer, 0.15f, Ease::InBack, 0.1f},
    {&P::menu_settingsButton, 0.15f, Ease::OutBack, 0},
};
constexpr P::Slide SHOW_SETTINGS[] = {
    {&P::menu_settings_title, 0.3f, Ease::OutExpo, 0.5f},
    {&P::menu_settings_button01, 0.3f, Ease::OutExpo, 0},
    {&P::menu_settings_button02, 0.3f, Ease::OutExpo, 0.15f},
    {&P::menu_settings_button03, 0.25f, Ease::OutBack, 0.25f},
    {&P::menu_settings_button04, 0.25f, Ease::OutBack, 0.35f},
    {&P::menu_settings_button05, 0.25f, Ease::OutBack, 0.45f},
    {&P::menu_settings_languagesSection, 0.25f, Ease::OutBack, 0},
};
constexpr P::Slide HIDE_SETTINGS[] = {
    {&P::menu_settings_title, 0.3f, Ease::InExpo, 0},
    {&P::menu_settings_button01, 0.3f, Ease::InExpo, 0.25f},
    {&P::menu_settings_button02, 0.3f, Ease::InExpo, 0.35f},
    {&P::menu_settings_button03, 0.25f, Ease::InBack, 0.45f},
    {&P::menu_settings_button04, 0.25f, Ease::InBack, 0.55f},
    {&P::menu_settings_button05, 0.25f, Ease::InBack, 0.65f},
    {&P::menu_settings_languagesSection, 0.25f, Ease::InBack, 0},
};
constexpr P::Slide SHOW_SELECTOR[] = {
    {&P::menu_characters_name, 0.25f, Ease::OutExpo, 0.15f},
    {&P::menu_characters_kind, 0.25f, Ease::OutExpo, 0.35f},
    {&P::menu_characters_missionButton, 0.25f, Ease::OutExpo, 0.75f},
    {&P::menu_characters_statsContainer, 0.25f, Ease::OutExpo, 0.95f},
    {&P::menu_characters_carousel_backwardArrow, 0.2f, Ease::OutBack, 0.2f},
    {&P::menu_characters_carousel_content, 0.3f, Ease::OutBack, 0},
    {&P::menu_characters_carousel_medal, 0.3f, Ease::OutBack, 0},
    {&P::menu_characters_carousel_forwardArrow, 0.2f, Ease::OutBack, 0.25f},
};
// The carousel's content has no row here: HideCharacterSelector slides it separately because it
// needs a completion callback. The stats container ends last, at 0.4 + 0.25 = 0.65 of outroTime,
// which is SELECTOR_HIDE.
constexpr P::Slide HIDE_SELECTOR[] = {
    {&P::menu_characters_name, 0.25f, Ease::OutExpo, 0},
    {&P::menu_characters_kind, 0.25f, Ease::OutExpo, 0.1f},
    {&P::menu_characters_missionButton, 0.25f, Ease::OutExpo, 0.3f},
    {&P::menu_characters_statsContainer, 0.25f, Ease::OutExpo, 0.4f},
    {&P::menu_characters_carousel_backwardArrow, 0.2f, Ease::OutBack, 0.25f},
    {&P::menu_characters_carousel_medal, 0.3f, Ease::OutBack, 0.3f},
    {&P::menu_characters_carousel_forwardArrow, 0.2f, Ease::OutBack, 0.35f},
};

}  // namespace

void PlaySceneController::ShowBackButton() {
  SlideIn(menu_backButton, 0.1f * introTime, Ease::OutBack, hideTime + 0.4f * introTime);
}

void PlaySceneController::HideBackButton() {
  SlideOut(menu_backButton, 0.1f * outroTime, Ease::InBack);
}

void PlaySceneController::ShowLogo() {
  SlideIn(menu_logo, 0.25f * introTime, Ease::OutBack, hideTime);
}

void PlaySceneController::HideLogo() {
  SlideOut(menu_logo, 0.2f * outroTime, Ease::InExpo, 0.2f * outroTime);
}

void PlaySceneController::HideMenu() {
  HideLogo();
  // The character's sorting layer changes on completion and not at once, so its drawing order
  // holds while the vignette is still fading. The callback captures this, so the controller has to
  // outlive the fade.
  engine::TweenAlpha(*vignetteSpriteRenderer, 0, 0.2f * outroTime).OnComplete([this] {
    characterRenderer->sortingLayer = engine::SortingLayerNamed("Default");
  });
}

void PlaySceneController::DestroyAllMenuRelated() {
  // Not through the queue, where it would wait behind the panels that are leaving.
  leaving.insert(menu.Get());
  StartRoutine(Deactivate(menu));
}

void PlaySceneController::ShowGameModeHeader() {
  // Indexed by the mode's numeric value, so the order must match the enum and the values must stay
  // within 0 to 3. Mode 2 gives CHALLENGE; mode 0 gives null, which leaves the label's text as it
  // was while the header still slides in.
  constexpr const char* NAMES[] = {nullptr, "RUNNER", "CHALLENGE", "GOD"};
  if (const char* name = NAMES[static_cast<int>(Tarvelon::Session()->CurrentGameMode())]) {
    menu_main_gameModeHeaderText->SetText(name);
  }
  SlideIn(menu_main_gameModeHeader, 0.25f * introTime, Ease::OutBack, hideTime);
}

void PlaySceneController::HideGameModeHeader() {
  SlideOut(menu_main_gameModeHeader, 0.2f * outroTime, Ease::InExpo, 0.2f * outroTime);
}

// Having no previous state means this is the scene's first state, hence 2 seconds; coming from
// another state it is 0.5.
float PlaySceneController::FirstShowDelay() const {
  return stateMachine.PreviousState() ? SHOW_DELAY : FIRST_SHOW_DELAY;
}

void PlaySceneController::ShowMainMenu() {
  const float delay = FirstShowDelay();
  ShowCallToActionUp(false, delay);
  ShowCallToActionDown(false, delay);
  // With hideTime 0 and introTime 1, the play button starts at 2 + 1 + 0.3 = 3.3 seconds on the
  // first show and at 1.8 on later ones.
  SlideIn(SHOW_PLAY, delay + hideTime + PLAY_BUTTON_DELAY);
  ShowMenuContent(delay);
}

void PlaySceneController::HideMainMenu() {
  callsToActionManager->MenuAway();
  HideCallToActionUp(false);
  HideCallToActionDown(false);
  SlideOut(HIDE_PLAY);
  HideMenuContent();
}

void PlaySceneController::ShowGameModeSelection() {
  const float delay = FirstShowDelay();
  // The slide covers the three buttons and the loop then switches two off, so the loop stays after
  // it to have the last word on their active state.
  SlideIn(SHOW_MODES, delay + hideTime + PLAY_BUTTON_DELAY);
  // Only the runner's mode is on offer here.
  for (const Panel& button : {menu_main_challengeGameModeButton, menu_main_godGameModeButton}) {
    if (button) button->Object().SetActive(false);
  }
  ShowMenuContent(delay);
}

void PlaySceneController::HideGameMode() {
  SlideOut(HIDE_MODES);
  HideMenuContent();
}

void PlaySceneController::ShowMenuContent(float delay) {
  SlideIn(SHOW_BOTTOM_ROW, delay + hideTime);
  SlideIn(SHOW_TOP_ROW, delay);
  Tarvelon::SoundEmitter()->PlayOneShot(slideInClip, Tarvelon::Audio()->UiOutputGroup());
  if (Tarvelon::Session()->LastScore() != 0) {
    // The comparison comes first, so recordCheered is set only when the score equals the record.
    // From then on the exchange returns true, and coming back to the menu is quiet for as long as
    // the flag holds.
    if (Tarvelon::Session()->LastScore() == Tarvelon::Player()->HighScore() && !std::exchange(recordCheered, true)) {
      Tarvelon::SoundEmitter()->PlayOneShot(highScoreClip, Tarvelon::Audio()->UiOutputGroup());
    }
    // Needs the scene's first state and a draw of at most 0.2: 0.15 animates the print, 0.5 falls
    // through to Show. With a previous state no number is drawn.
    if (!stateMachine.PreviousState() && engine::Random().Value() <= PRINT_CHANCE) {
      polaroidController->Animate(delay + hideTime + 0.65f * introTime);
    } else {
      polaroidController->Show(delay + hideTime + 1.1f * introTime);
    }
  }
  characterController->Initialize();
}

void PlaySceneController::HideMenuContent() {
  SlideOut(HIDE_ROWS);
  Tarvelon::SoundEmitter()->PlayOneShot(slideOutClip, Tarvelon::Audio()->UiOutputGroup());
  // It stays active, to roll up what a box gives.
  SlideTo(coinsContainer, OutPosition(coinsContainer), 0.2f * outroTime, Ease::OutQuad, 0);
  if (Tarvelon::Session()->LastScore() != 0) polaroidController->Hide(0);
  // Read by the next Show method; with outroTime 0.5 it holds new panels back for 0.55 seconds.
  hideTime = MENU_HIDE * outroTime;
}

void PlaySceneController::ShowGodModeMenu() {
  SlideIn(menu_godGameModeTwitchMenu, 0.25f * introTime, Ease::OutBack, hideTime);
  ShowShade(menu_godGameModeTwitchMenu_shadowImage);
  challengerListViewController->Show();
}

void PlaySceneController::HideGodModeMenu() {
  FadeOut(menu_godGameModeTwitchMenu_shadowImage, 0.2f * outroTime);
  SlideOut(menu_godGameModeTwitchMenu, 0.3f * outroTime, Ease::InExpo);
  hideTime = MENU_HIDE * outroTime;
}

void PlaySceneController::ShowSettingsMenu() {
  ShowShade(menu_settings_shadowImage);
  SlideIn(SHOW_SETTINGS, hideTime);
}

void PlaySceneController::HideSettingsMenu() {
  // The Back key leaves the settings from under the credits too.
  HideCredits();
  FadeOut(menu_settings_shadowImage, 0.2f * outroTime);
  SlideOut(HIDE_SETTINGS);
  hideTime = MENU_HIDE * outroTime;
}

void PlaySceneController::ShowCredits() {
  FadeIn(menu_creditsCanvasGroup, OVERLAY_FADE);
}

void PlaySceneController::HideCredits() {
  FadeOut(menu_creditsCanvasGroup, OVERLAY_FADE);
}

// Shows a page once per index, remembered under a key such as tw-tutorial-0. Index 0 picks the
// challenge page and any other index the god page, yet each index has its own key: 1 and 2 would
// show the same page once each.
void PlaySceneController::ShowTutorial(int i) {
  auto& settings = engine::Use<platform::StoredSettings>();
  const std::string key = fmt::format("tw-tutorial-{}", i);
  if (settings.GetInt(key) != 0) return;
  menu_tutorialChallenge->Object().SetActive(i == 0);
  menu_tutorialGod->Object().SetActive(i != 0);
  FadeIn(menu_tutorialCanvasGroup, OVERLAY_FADE);
  // Written as soon as the page is shown, so it counts as seen whether or not HideTutorial is ever
  // called.
  settings.SetInt(key, 1);
}

void PlaySceneController::HideTutorial() {
  FadeOut(menu_tutorialCanvasGroup, OVERLAY_FADE);
}

void PlaySceneController::ShowCharacterSelector() {
  Activate(menu_characters_chooseTranspearentArea->Object());
  menu_characters_carousel_content->Object().Parent()->Require<Carousel>().SetCurrent();
  SlideIn(SHOW_SELECTOR, hideTime);
  // Comes after the slide, which includes the mission button, so that the button ends up inactive
  // for this character.
  if (Tarvelon::Player()->CurrentCharacter()->HandlerHash() == SECRET_CHARACTER) {
    menu_characters_missionButton->Object().SetActive(false);
  }
}

void PlaySceneController::HideCharacterSelector() {
  HideCharacterMissionPopUp();
  menu_characters_chooseTranspearentArea->Object().SetActive(false);
  menu_characters_carousel_content->Object().Parent()->Require<Carousel>().SetCurrent();
  SlideOut(HIDE_SELECTOR);
  // Runs from 0.3 to 0.6 of outroTime. By then the medal and both arrows have finished too, at
  // 0.6, 0.45 and 0.55, so the carousel is not switched off while its parts are moving.
  SlideOut(menu_characters_carousel_content, 0.3f * outroTime, Ease::OutBack, 0.3f * outroTime).OnComplete([this] {
    DeactivateSoon(menu_characters_carousel_content->Object());
    DeactivateSoon(menu_characters_carousel->Object());
  });
  hideTime = SELECTOR_HIDE * outroTime;
}

void PlaySceneController::ShowCharacterMissionPopUp() {
  menu_characters_missionCanvasGroup->alpha = 0;
  FadeIn(menu_characters_missionCanvasGroup, MISSION_FADE);
  engine::Transform& popup = menu_characters_missionPopUp->GetTransform();
  // A scale tween left over from HideCharacterMissionPopUp would go on pulling the size to 0
  // against the new one, so it is stopped before the scale is reset.
  engine::KillTweens(popup);
  popup.SetLocalScale(0);
  engine::TweenScale(popup, 1.0f, OVERLAY_FADE).SetEase(Ease::OutBack);
}

void PlaySceneController::HideCharacterMissionPopUp() {
  FadeOut(menu_characters_missionCanvasGroup, MISSION_FADE);
  engine::Transform& popup = menu_characters_missionPopUp->GetTransform();
  engine::KillTweens(popup);
  // The scale is not reset first, so a popup closed at half size shrinks from there.
  engine::TweenScale(popup, 0.0f, OVERLAY_FADE).SetEase(Ease::InBack);
}

}  // namespace TarvelonRunner
