/*
 * Writes the player's current daily mission into the menu popup, the menu clock, the announcement
 * and the counter of a run. SetValues fills the popup and stores `description`, which
 * SetDailyMissionGameplayCounter later joins with the progress, so it has to run first. ShowOpen
 * switches the popup between its open look and its completed one, and SetCompleted builds on it.
 * The time runs separately: RefreshTime turns the deadline into hours, minutes and seconds, and
 * rewrites a label only when a number on it has changed.
 */
#include "meta/daily/daily_mission_ui_controller.h"

#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/widgets/stamp.h"
#include "online/backend.h"

namespace TarvelonRunner {
namespace {

constexpr float TEXT_FADE = 0.1f;  // seconds
/// Integers as at least two digits.
constexpr const char* CLOCK_STRING_FORMAT = "{:02}";

// Fetched from the player again on each call, so no method here holds on to a mission between
// calls.
DailyMission& Mission() {
  return Tarvelon::Player()->CurrentDailyMission();
}

const I18NBundle& Texts() {
  return Tarvelon::I18N()->DailyMissions();
}

// 7 becomes "07", while 12 stays "12".
std::string TwoDigits(int value) {
  return fmt::format(CLOCK_STRING_FORMAT, value);
}

/// A handle stands for its character's name.
std::string ConditionName() {
  // The roster is keyed by hash, so the condition's text is hashed before the lookup. Text that
  // matches no character is returned unchanged.
  const auto& roster = Tarvelon::Game()->Characters();
  const auto found = roster.find(engine::Hash(Mission().ConditionValue()));
  return found == roster.end() ? Mission().ConditionValue() : found->second->Name();
}

}  // namespace

void DailyMissionUIController::Describe(engine::Fields& fields) {
  fields.Require("popupName", popupName);
  fields.Require("popupDescription", popupDescription);
  fields.Require("popupProgress", popupProgress);
  fields.Require("popupReward", popupReward);
  fields.Require("popupTime", popupTime);
  fields.Require("popupExit", popupExit);
  fields.Require("popupImgComplete", popupImgCompleteImage);
  fields.Require("clockTime", clockTime);
  fields.Require("annoucementText", annoucementText);
  fields.Require("annoucementImgComplete", annoucementImgCompleteImage);
  fields.Require("descriptionPopUpText", descriptionPopUpText);
  fields.Require("descriptionPopUpImg", descriptionPopUpImg);
  fields.Require("gameplayProgressText", gameplayProgressText);
  fields.Operation("ClaimDailyMissionReward", this, &DailyMissionUIController::ClaimDailyMissionReward);
}

void DailyMissionUIController::SetValues() {
  const DailyMission& mission = Mission();
  // Leaves before anything is touched, so the labels and `description` keep what they had.
  if (mission.Type() == DailyMissionManager::NONE) return;
  ShowOpen(true);
  // The language may have changed since the clocks were written.
  hs = min = sec = -1;

  const int progress = Tarvelon::Player()->DailyMissionProgress();
  // Kept in the member, not just shown, because the run's popup repeats it above the progress.
  description = Texts().Format(mission.Type() + "-description", {mission.Objective(), ConditionName()});
  popupName->SetText(Texts().Get(mission.Type() + "-name"));
  popupDescription->SetText(description);
  popupProgress->SetText(Texts().Format(mission.Type() + "-progress", {mission.Objective(), progress}));
  popupReward->SetText(Texts().Format("reward", {mission.Reward()}));
  // Has to follow the assignment of `description`, which this call reads.
  SetDailyMissionGameplayCounter(progress);
  // Has to come last, since it reverses the ShowOpen(true) above. A mission that is completed and
  // already claimed keeps the open look.
  if (mission.Completed() && !mission.Claimed()) SetCompleted();
}

// The two looks exclude each other: while open, the exit and the texts are active and the popup
// itself takes no taps; once complete, the image is active and the popup becomes the button.
void DailyMissionUIController::ShowOpen(bool open) {
  Object().Require<engine::Button>().interactable = !open;
  popupImgCompleteImage->Object().SetActive(!open);
  for (engine::SceneObject* part :
       {&popupDescription->Object(), &popupProgress->Object(), &popupExit->Object(), descriptionPopUpImg.Get()}) {
    part->SetActive(open);
  }
}

void DailyMissionUIController::SetCompleted() {
  ShowOpen(false);
  Stamp(*popupImgCompleteImage, /*fadeDelay=*/2.3f, /*pressDelay=*/2.4f);
  // Shares the label of the countdown, so a later RefreshTime that finds a new second writes the
  // time over this text.
  popupTime->SetText(Texts().Get("claim"));
}

bool DailyMissionUIController::RefreshTime() {
  const std::int64_t left = Mission().Deadline() - engine::Use<engine::WallClock>().UtcMillis();
  // Exactly at the deadline `left` is 0, which still counts as running and shows zeros; only a
  // negative rest is refused.
  if (left < 0) return false;
  const std::int64_t seconds = left / 1000;
  // 3,725,000 ms are 3725 s, which gives 1 hour, 2 minutes and 5 seconds. Hours wrap at 24, so
  // whole days do not appear.
  RefreshTime(static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
              static_cast<int>(seconds % 60));
  return true;
}

void DailyMissionUIController::RefreshTime(int hours, int minutes, int seconds) {
  // A change in a larger unit forces the smaller ones, because the labels combine them. Going from
  // 02:00:00 straight to 01:00:00 changes only the hour, yet both labels must be rewritten. The -1
  // that SetValues stores matches no real time and so forces a full rewrite.
  const bool newHour = hours != hs;
  const bool newMinute = newHour || minutes != min;
  const bool newSecond = newMinute || seconds != sec;
  if (newHour) {
    hs = hours;
    hsString = TwoDigits(hours);
  }
  if (newMinute) {
    min = minutes;
    minString = TwoDigits(minutes);
    // This label has no seconds, so it is left alone until the minute or the hour changes.
    clockTime->SetText(Texts().Format("clockTime", {hsString, minString}));
  }
  if (newSecond) {
    sec = seconds;
    secString = TwoDigits(seconds);
    popupTime->SetText(Texts().Format("popupTime", {hsString, minString, secString}));
  }
}

// Only sends the request; nothing on the popup changes here.
void DailyMissionUIController::ClaimDailyMissionReward() {
  Tarvelon::Backend()->ClaimDailyMissionReward();
}

void DailyMissionUIController::SetDailyMissionValues(float delay) {
  annoucementText->SetText(Texts().Get(Mission().Type() + "-name"));
  // It has faded once already, when the run began.
  engine::KillTweens(*annoucementText);
  // Set after the old tweens are killed, so that none of them can pull the alpha down again.
  annoucementText->color.a = 1;
  // With a delay of 2 the text fades from 2 s to 2.1 s, and the stamp gets 2.3 and 2.4, so it
  // comes after the text has gone.
  engine::TweenAlpha(*annoucementText, 0, TEXT_FADE).SetDelay(delay);
  Stamp(*annoucementImgCompleteImage, delay + 0.3f, delay + 0.4f);
}

void DailyMissionUIController::SetDailyMissionGameplayCounter(int value) {
  // 3 of 10 reads "3/10", the same string in both labels.
  const std::string progress = fmt::format("{}/{}", value, Mission().Objective());
  gameplayProgressText->SetText(progress);
  descriptionPopUpText->SetText(description + "\n" + progress);
}

}  // namespace TarvelonRunner
