/*
 * Shows and hides what lies over a run: score, pause button, vignette, flash, mission
 * announcements and counters, and the countdown. Slides last a fraction of `introTime` or
 * `outroTime`, while fades, flash and countdown have fixed times. Announcements take themselves
 * away through `CallAfter`. A daily and a character mission can be on at once, so their panels
 * share places: one whose neighbour is not needed moves into the neighbour's place.
 */
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "flow/play_scene_controller.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/daily/daily_mission_ui_controller.h"
#include "meta/hud/pause_button_controller.h"
#include "meta/missions/character_mission.h"
#include "meta/missions/character_mission_ui_controller.h"
#include "meta/missions/characters_missions_managers.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;

// All in seconds.
constexpr float VIGNETTE_FADE = 0.15f;
// With no delay the flash peaks at 0.1 s and is gone by 0.3 s, so the shutter at 0.25 s sounds
// while it fades.
constexpr float FLASH_RISE = 0.1f, FLASH_FALL = 0.2f, SHUTTER_DELAY = 0.25f;
// The description's time counts from the start of its slide, the accomplishment's from the end.
// With `introTime` at 1, a description begins to leave after 6 s, 5.5 of them in place, and an
// accomplishment after 0.5 + 2 = 2.5 s.
constexpr float DESCRIPTION_TIME = 6, ACCOMPLISHMENT_TIME = 2;
constexpr float COUNTDOWN_DELAY = 0.5f, DIGIT_RISE = 2.0f / 15, DIGIT_FALL = 0.2f;

// The scale from which a digit grows to 1 and to which it shrinks again.
constexpr float SMALL_DIGIT = 0.6f;

bool HasCharacterMission() {
  const CharacterMission* mission = Tarvelon::CharactersMissions()->Current();
  return mission && mission->Type() != CharacterMissionType::NONE;
}

// A completed mission counts as not open, which frees its announcement's place for the character
// mission.
bool HasOpenDailyMission() {
  const DailyMission& mission = Tarvelon::Player()->CurrentDailyMission();
  return mission.Type() != DailyMissionManager::NONE && !mission.Completed();
}

}  // namespace

void PlaySceneController::ShowGameplay() {
  SlideIn(gameplay_scoreContainer, 0.25f * introTime, Ease::OutBack, hideTime);
}

void PlaySceneController::HideGameplay() {
  SlideOut(gameplay_scoreContainer, 0.25f * outroTime, Ease::InBack);
  // The counters leave with the score, but `ShowGameplay` does not bring them back; they have
  // their own shows.
  HideDailyMissionGameplayCounter();
  HideCharacterMissionCounter();
}

void PlaySceneController::ShowPauseButton() {
  // Also calls off the deactivation that a recent `HidePauseButton` may have on its way, which
  // would otherwise switch the button off again.
  Activate(gameplay_pause->Object());
  gameplay_pause->Show();
}

void PlaySceneController::HidePauseButton() {
  // The runner can die while a pause is still easing in.
  gameplay_MenuButton->SetActive(false);
  gameplay_pause->Hide();
  DeactivateSoon(gameplay_pause->Object());
}

void PlaySceneController::ShowCriticalVignette() {
  FadeIn(gameplay_criticalVignetteImage, 1, VIGNETTE_FADE);
}

void PlaySceneController::HideCriticalVignette() {
  FadeOut(gameplay_criticalVignetteImage, VIGNETTE_FADE);
}

void PlaySceneController::ShowCameraFlash(float delay) {
  Activate(gameplay_flash->Object());
  engine::TweenAlpha(*gameplay_flash, 1, FLASH_RISE).SetDelay(delay).OnComplete([this] {
    FadeOut(gameplay_flash, FLASH_FALL);
  });
  // Timed by its own routine, apart from the tween, so both have to be given the same `delay` to
  // stay in step.
  coroutinesQueue.Run(PlayShutter(delay + SHUTTER_DELAY));
}

engine::Routine PlaySceneController::PlayShutter(float wait) {
  co_await engine::Seconds{wait};
  Tarvelon::SoundEmitter()->PlayOneShot(shutterClip, shutterClipOutput);
}

void PlaySceneController::ShowDailyMissionDescriptionAnoucement() {
  // Without an open mission the show turns into a hide, so that a panel left from before goes
  // away.
  if (!HasOpenDailyMission()) return HideDailyMissionDescriptionAnoucement();
  dailyMissionUIController->SetDailyMissionValues(0.5f * introTime);
  SlideIn(gameplay_dailyMissionDescriptionAnoucement, 0.5f * introTime, Ease::OutBack);
  Tarvelon::SoundEmitter()->PlayOneShot(announceClip, Tarvelon::Audio()->UiOutputGroup());
  CallAfter(DESCRIPTION_TIME, [this] { HideDailyMissionDescriptionAnoucement(); });
}

void PlaySceneController::HideDailyMissionDescriptionAnoucement() {
  SlideOut(gameplay_dailyMissionDescriptionAnoucement, 0.2f * outroTime, Ease::InBack);
}

void PlaySceneController::ShowCharacterMissionDescriptionAnoucement() {
  if (!HasCharacterMission()) return HideCharacterMissionDescriptionAnoucement();
  // Comes before the test for completion, so the popup is filled even when it is not announced.
  characterMissionUIController->SetupDescriptionPopUp();
  if (Tarvelon::CharactersMissions()->Completed()) return;
  const Panel& panel = gameplay_characterMissionDescriptionAnoucement;
  // With a daily mission open both descriptions show, each in its own place; otherwise this one
  // takes the daily mission's.
  const Panel& place = HasOpenDailyMission() ? panel : gameplay_dailyMissionDescriptionAnoucement;
  Activate(panel->Object());
  // The target may be another panel's position, which `SlideIn` has no parameter for.
  SlideTo(panel, InPosition(place), 0.5f * introTime, Ease::OutBack, 0);
  // Announced once, when the daily mission's announcement does not come with it.
  if (!HasOpenDailyMission()) Tarvelon::SoundEmitter()->PlayOneShot(announceClip, Tarvelon::Audio()->UiOutputGroup());
  CallAfter(DESCRIPTION_TIME, [this] { HideCharacterMissionDescriptionAnoucement(); });
}

void PlaySceneController::HideCharacterMissionDescriptionAnoucement() {
  SlideOut(gameplay_characterMissionDescriptionAnoucement, 0.2f * outroTime, Ease::InBack);
}

// Does not ask `HasOpenDailyMission`, which is false for a mission that has just been completed.
void PlaySceneController::ShowDailyMissionCompleteAnoucement() {
  dailyMissionUIController->SetDailyMissionValues(0.5f * introTime);
  SlideIn(gameplay_dailyMissionAnoucement, 0.5f * introTime, Ease::OutBack);
  Tarvelon::SoundEmitter()->PlayOneShot(announceClip, Tarvelon::Audio()->UiOutputGroup());
  CallAfter(0.5f * introTime + ACCOMPLISHMENT_TIME, [this] { HideDailyMissionCompleteAnoucement(); });
}

void PlaySceneController::HideDailyMissionCompleteAnoucement() {
  SlideOut(gameplay_dailyMissionAnoucement, 0.2f * outroTime, Ease::InBack);
}

void PlaySceneController::ShowCharacterMissionCompleteAnoucement() {
  if (!HasCharacterMission()) return;
  SlideIn(gameplay_characterMissionCompletedAnoucement, 0.5f * introTime, Ease::OutBack);
  characterMissionUIController->SetupCompletedPopUp();
  CallAfter(0.5f * introTime + ACCOMPLISHMENT_TIME, [this] { HideCharacterMissionCompleteAnoucement(); });
}

void PlaySceneController::HideCharacterMissionCompleteAnoucement() {
  SlideOut(gameplay_characterMissionCompletedAnoucement, 0.2f * outroTime, Ease::InBack);
}

void PlaySceneController::ShowCharacterMissionCounter(float delay) {
  if (!HasCharacterMission()) return;
  characterMissionUIController->SetCharacterMissionCounter(Tarvelon::CharactersMissions()->Progress());
  SlideIn(gameplay_characterMissionCounter, 0.5f * introTime, Ease::OutBack, delay);
}

void PlaySceneController::HideCharacterMissionCounter() {
  const Panel& counter = gameplay_characterMissionCounter;
  // `SlideTo` instead of `SlideOut`, which would deactivate the counter: it moves off the screen
  // but stays active.
  SlideTo(counter, OutPosition(counter), 0.2f * outroTime, Ease::InBack, 0);
}

void PlaySceneController::ShowDailyMissionGameplayCounter(float delay) {
  // Only a mission that counts during play has a counter here; for others, as for none or a
  // completed one, a counter still on show is taken away.
  if (!HasOpenDailyMission() || !Tarvelon::DailyMission()->IsGameplayMission()) {
    return HideDailyMissionGameplayCounter();
  }
  const Panel& counter = gameplay_dailyMissionGameplayCounter;
  // The other way round from the descriptions: here the character mission keeps its place, and the
  // daily counter moves into it when there is no character mission.
  const Panel& place = HasCharacterMission() ? counter : gameplay_characterMissionCounter;
  Activate(counter->Object());
  // Starts from the chosen place's own way in; otherwise the slide would begin wherever the
  // counter last stood.
  counter->SetAnchoredPosition(OutPosition(place));
  SlideTo(counter, InPosition(place), 0.5f * introTime, Ease::OutBack, delay);
}

void PlaySceneController::HideDailyMissionGameplayCounter() {
  SlideOut(gameplay_dailyMissionGameplayCounter, 0.2f * outroTime, Ease::InBack);
}

void PlaySceneController::ReloadCharacterMissionAssets() {
  // Which pictures are needed depends on the mission, and the character may be a new one.
  Tarvelon::CharactersMissions()->Setup();
  characterMissionUIController->UnloadAssets();
  characterMissionUIController->LoadAssets();
}

// Builds the sequence and returns it for the caller to hold. Each digit takes 2/15 + 0.2 s, a
// third of a second, so the go clip comes after 0.5 + 3 × 1/3 = 1.5 s. Position, scale and alpha
// are set anew first, since a countdown that was cut short leaves them partway.
engine::Tween PlaySceneController::Countdown() {
  engine::Transform& digit = gameplay_countdown->GetTransform();
  Activate(digit.Object());
  gameplay_countdown->SetAnchoredPosition(InPosition(gameplay_countdown));
  digit.SetLocalScale(SMALL_DIGIT);
  // Transparent through the opening interval, when the text is still the last one set.
  countdownText->color = engine::Color{}.WithAlpha(0);

  engine::Tween sequence = engine::Tween::Sequence(*this).AppendInterval(COUNTDOWN_DELAY);
  for (const char* key : {"3", "2", "1"}) {
    // `key` is captured by value because the callback runs after the loop has ended; the literals
    // it points to last as long as the program.
    sequence.AppendCallback([this, key] {
      countdownText->SetText(Tarvelon::I18N()->UI().Get(key));
      Tarvelon::SoundEmitter()->PlayOneShot(countdownClip, Tarvelon::Audio()->UiOutputGroup());
    });
    sequence.Append(engine::TweenScale(digit, 1.0f, DIGIT_RISE).SetEase(Ease::OutBounce));
    // Joined to the scaling just appended, so the two run together; appending it would make the
    // digit grow unseen and then fade in.
    sequence.Join(engine::TweenAlpha(*countdownText, 1, DIGIT_RISE));
    sequence.Append(engine::TweenScale(digit, SMALL_DIGIT, DIGIT_FALL).SetEase(Ease::InQuad));
    sequence.Join(engine::TweenAlpha(*countdownText, 0, DIGIT_FALL).SetEase(Ease::InQuad));
  }
  return sequence.AppendCallback([this] {
    gameplay_countdown->SetAnchoredPosition(OutPosition(gameplay_countdown));
    Tarvelon::SoundEmitter()->PlayOneShot(countdownGoClip, Tarvelon::Audio()->UiOutputGroup());
  });
}

}  // namespace TarvelonRunner
