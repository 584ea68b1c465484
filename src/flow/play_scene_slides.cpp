/*
 * Slides the play scene's panels between their place on screen and a waiting place, and fades its
 * pictures and overlays. RecordPositions has to run before the slides, while the panels still
 * stand where the scene puts them, as it takes both places from there. Showing a part activates
 * its object and starts a tween; hiding one runs the tween first, then switches the object off
 * after a short delay. The set of leaving objects links the two: an object shown again during that
 * delay is taken out of the set and stays active.
 */
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "flow/play_scene_controller.h"
#include "meta/hud/pause_button_controller.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using P = PlayScenePanels;

constexpr float DEACTIVATION_DELAY = 0.05f;  // seconds of game time
constexpr float SHADE_ALPHA = 175.0f / 255;

/// One coordinate of an out position, from that of the in position.
struct Coordinate {
  // False makes the value the coordinate itself, and the in position is ignored.
  bool relative;
  float value;

  // With an in coordinate of 20, At(-60) gives -60 and By(150) gives 170.
  float From(float in) const { return relative ? in + value : value; }
};
constexpr Coordinate At(float value) {
  return {false, value};
}
constexpr Coordinate By(float value) {
  return {true, value};
}
// An offset of zero keeps the in coordinate, so the panel moves along the other axis alone.
constexpr Coordinate SAME = By(0);

/// Where each panel waits, measured from its anchor. The scene picks anchors and pivots that put this off screen.
constexpr struct {
  // A pointer to member, so that the table can be a constant and meets an actual controller only
  // in RecordPositions.
  P::Panel P::*panel;
  Coordinate x, y;
} OUT_POSITIONS[] = {
    {&P::coinsContainer, At(-60), SAME},
    {&P::menu_logo, At(-250), SAME},
    {&P::menu_dailyMissionClock, SAME, By(150)},
    {&P::menu_dailyMissionPopUp, At(450), SAME},
    {&P::menu_backButton, At(95), SAME},
    {&P::menu_totalScoreContainer, SAME, At(60)},
    {&P::menu_bestScoreContainer, SAME, At(60)},
    {&P::menu_settingsButton, At(270), SAME},
    {&P::menu_main_callToAction1, At(320), SAME},
    {&P::menu_main_callToAction2, At(320), SAME},
    {&P::menu_main_playButton, At(320), SAME},
    {&P::menu_main_runnerGameModeButton, At(320), SAME},
    {&P::menu_main_challengeGameModeButton, At(320), SAME},
    {&P::menu_main_godGameModeButton, At(320), SAME},
    {&P::menu_main_gameModeHeader, By(-800), SAME},
    {&P::menu_godGameModeTwitchMenu, At(0), By(400)},
    {&P::menu_main_dioramaButton, SAME, At(-90)},
    {&P::menu_main_character_button, SAME, At(-90)},
    {&P::menu_main_achievementsButton, SAME, At(-90)},
    {&P::menu_main_shareButton, SAME, At(-90)},
    {&P::menu_main_polaroid, At(180), SAME},
    {&P::menu_characters_name, At(450), SAME},
    {&P::menu_characters_kind, At(450), SAME},
    {&P::menu_characters_missionButton, At(280), SAME},
    {&P::menu_characters_statsContainer, At(185), SAME},
    {&P::menu_characters_carousel_backwardArrow, SAME, At(-750)},
    {&P::menu_characters_carousel_forwardArrow, SAME, At(-750)},
    {&P::menu_characters_carousel_content, SAME, At(-860)},
    {&P::menu_characters_carousel_medal, SAME, By(-860)},
    {&P::menu_coin_box, At(1500), SAME},
    {&P::menu_mystery_box, At(1500), SAME},
    {&P::menu_killsBoxOffer, At(450), SAME},
    {&P::menu_settings_title, SAME, At(85)},
    {&P::menu_settings_button01, SAME, At(440)},
    {&P::menu_settings_button02, SAME, At(440)},
    {&P::menu_settings_button03, SAME, At(440)},
    {&P::menu_settings_button04, SAME, At(440)},
    {&P::menu_settings_button05, SAME, At(440)},
    {&P::menu_settings_languagesSection, SAME, At(-270)},
    {&P::gameplay_scoreContainer, SAME, At(60)},
    {&P::gameplay_adrenalineShotAdOffer, At(1000), SAME},
    {&P::gameplay_chestAdOffer, At(1000), SAME},
    {&P::gameplay_chest, At(1500), SAME},
    {&P::gameplay_countdown, At(0), At(800)},
    {&P::gameplay_dailyMissionAnoucement, At(0), At(-100)},
    {&P::gameplay_characterMissionCompletedAnoucement, At(0), At(-100)},
    {&P::gameplay_dailyMissionDescriptionAnoucement, At(0), At(-130)},
    {&P::gameplay_characterMissionDescriptionAnoucement, At(0), At(-130)},
    {&P::gameplay_dailyMissionGameplayCounter, At(-10), SAME},
    {&P::gameplay_characterMissionCounter, At(-10), SAME},
};

// Null parts are passed over, so a scene may lack some of them. The void() gives both arms of the
// conditional the same type.
template <class... Parts>
void SwitchOff(const Parts&... parts) {
  ((parts ? parts->Object().SetActive(false) : void()), ...);
}

}  // namespace

// Meant for the untouched scene. A second run would take out positions for in positions: the daily
// mission clock, 150 off after the first run, would be sent to 300.
void PlaySceneController::RecordPositions() {
  for (const auto& [field, x, y] : OUT_POSITIONS) {
    engine::RectTransform* panel = (this->*field).Get();
    if (!panel) continue;
    const Vec2 in = inPositions[panel] = panel->AnchoredPosition();
    const Vec2 out = outPositions[panel] = {x.From(in.x), y.From(in.y)};
    // The logo and the polaroid keep their in position here; HideEverything moves the polaroid out
    // later.
    if (menu_logo != panel && menu_main_polaroid != panel) panel->SetAnchoredPosition(out);
  }
  gameplay_criticalVignetteImage->color.a = gameplay_flash->color.a = 0;
  for (const Group& overlay : {menu_creditsCanvasGroup, menu_tutorialCanvasGroup}) {
    if (overlay) overlay->alpha = 0;
    SwitchOff(overlay);
  }
}

// Switches objects off at once, without a tween or the set of leaving objects. The polaroid is
// only moved to its out position, so RecordPositions comes first, and its object stays active.
void PlaySceneController::HideEverything() {
  menu_main_polaroid->SetAnchoredPosition(OutPosition(menu_main_polaroid));
  // The logo, the game-mode header, the prompts, the coin counter, the shades, the description announcements and the
  // mission counters keep the state the scene gives them, out of view.
  SwitchOff(menu_dailyMissionClock, menu_dailyMissionPopUp_shadowImage, menu_dailyMissionPopUp, menu_backButton,
            menu_totalScoreContainer, menu_bestScoreContainer, menu_settingsButton, menu_main_runnerGameModeButton,
            menu_main_challengeGameModeButton, menu_main_godGameModeButton, menu_godGameModeTwitchMenu,
            menu_main_playButton, menu_main_character_button, menu_main_dioramaButton, menu_main_achievementsButton,
            menu_main_shareButton, menu_characters_name, menu_characters_kind, menu_characters_missionButton,
            menu_characters_statsContainer, menu_characters_carousel_backwardArrow,
            menu_characters_carousel_forwardArrow, menu_characters_carousel_content, menu_characters_carousel_medal,
            menu_characters_missionCanvasGroup, menu_characters_chooseTranspearentArea, menu_coin_box,
            menu_mystery_box);
  if (menu_killsBoxOffer_shadowImage) menu_killsBoxOffer_shadowImage->Object().Parent()->SetActive(false);
  SwitchOff(menu_killsBoxOffer, menu_settings_title, menu_settings_button01, menu_settings_button02,
            menu_settings_button03, menu_settings_button04, menu_settings_button05, menu_settings_languagesSection,
            gameplay_scoreContainer, gameplay_adrenalineShotAdOffer, gameplay_chestAdOffer, gameplay_chest,
            gameplay_countdown, gameplay_dailyMissionAnoucement, gameplay_pause, gameplay_criticalVignetteImage,
            gameplay_flash, gameplay_characterMissionCompletedAnoucement);
  gameplay_connectivityAlert->SetActive(false);
}

// A null panel gives an empty tween, so that callers can chain OnComplete without a check of their
// own. Earlier tweens of the panel are killed first, or two would pull it to different places.
Tween PlaySceneController::SlideTo(const Panel& panel, Vec2 position, float duration, Ease ease, float delay) {
  if (!panel) return {};
  engine::KillTweens(*panel);
  // The carousel scrolls these two sideways itself.
  const bool onlyY = panel == menu_characters_carousel_content || panel == menu_characters_carousel_medal;
  Tween move = onlyY ? engine::TweenAnchoredY(*panel, position.y, duration)
                     : engine::TweenAnchoredPosition(*panel, position, duration);
  return move.SetEase(ease).SetDelay(delay);
}

// Activation comes at once even when the slide is delayed, and calls off a pending deactivation.
// The slide starts from where the panel is now, so one caught on its way out turns round.
Tween PlaySceneController::SlideIn(const Panel& panel, float duration, Ease ease, float delay) {
  if (panel) Activate(panel->Object());
  return SlideTo(panel, InPosition(panel), duration, ease, delay);
}

// The object stays active until the slide has ended, or the panel would vanish before it moved.
Tween PlaySceneController::SlideOut(const Panel& panel, float duration, Ease ease, float delay) {
  return SlideTo(panel, OutPosition(panel), duration, ease, delay).OnComplete([this, panel] {
    DeactivateSoon(panel->Object());
  });
}

// Durations and delays of a Slide are fractions of introTime, while wait is added unscaled. With
// introTime 2, wait 1, delay 0.25 and duration 0.5, a panel starts at 1.5 and takes 1.
void PlaySceneController::SlideIn(std::span<const Slide> slides, float wait) {
  for (const Slide& slide : slides) {
    SlideIn(this->*slide.panel, slide.duration * introTime, slide.ease, wait + slide.delay * introTime);
  }
}

void PlaySceneController::SlideOut(std::span<const Slide> slides) {
  for (const Slide& slide : slides) {
    SlideOut(this->*slide.panel, slide.duration * outroTime, slide.ease, slide.delay * outroTime);
  }
}

// The shade stops at 175/255, about 0.69, so the screen behind it shows through.
void PlaySceneController::ShowShade(const Picture& shade) {
  FadeIn(shade, SHADE_ALPHA, 0.2f * introTime);
}

void PlaySceneController::FadeIn(const Picture& picture, float alpha, float duration) {
  Activate(picture->Object());
  engine::KillTweens(*picture);
  engine::TweenAlpha(*picture, alpha, duration);
}

void PlaySceneController::FadeOut(const Picture& picture, float duration) {
  engine::KillTweens(*picture);
  engine::TweenAlpha(*picture, 0, duration).OnComplete([this, picture] { DeactivateSoon(picture->Object()); });
}

void PlaySceneController::FadeIn(const Group& group, float duration) {
  Activate(group->Object());
  group->interactable = group->blocksRaycasts = true;
  engine::KillTweens(*group);
  engine::TweenAlpha(*group, 1, duration);
}

// Input is cut before the fade starts, so a group that is still visible but leaving takes no more
// taps.
void PlaySceneController::FadeOut(const Group& group, float duration) {
  group->interactable = group->blocksRaycasts = false;
  engine::KillTweens(*group);
  engine::TweenAlpha(*group, 0, duration).OnComplete([this, group] { DeactivateSoon(group->Object()); });
}

void PlaySceneController::Activate(engine::SceneObject& object) {
  leaving.erase(&object);
  object.SetActive(true);
}

// A second call within the delay adds no second entry to the set: the first routine to wake
// removes the entry and switches the object off, and the other finds nothing to do.
void PlaySceneController::DeactivateSoon(engine::SceneObject& object) {
  leaving.insert(&object);
  coroutinesQueue.Run(Deactivate(&object));
}

// The erase tells whether the object is still due to leave. If Activate removed it during the
// wait, the erase finds nothing and the object stays on.
engine::Routine PlaySceneController::Deactivate(engine::Ref<engine::SceneObject> object) {
  co_await engine::Seconds{DEACTIVATION_DELAY};
  if (leaving.erase(object.Get())) object->SetActive(false);
}

}  // namespace TarvelonRunner
