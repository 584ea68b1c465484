/*
 * Decides at the start of a scene whether to ask for a rating, shows the prompt and stores the
 * answer. The wish to be asked and the run count at the last prompt are kept in the stored
 * settings, so they outlast the session.
 */
#include "meta/settings/rate_prompt_manager.h"

#include "engine/scene/fields.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/objects/animation_controller.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

constexpr const char* WANTED = "wantRatePrompt";
constexpr const char* LAST_PROMPTED = "rateLastPrompted";

platform::StoredSettings& Settings() {
  return engine::Use<platform::StoredSettings>();
}

// Stores the initial value as well as returning it, so later calls compare with the value of the
// first one.
int GetOrCreate(const char* key, int initial) {
  if (!Settings().Has(key)) Settings().SetInt(key, initial);
  return Settings().GetInt(key);
}

}  // namespace

// With min 5, successive 20 and milestone 10, a player last marked at run 3 is asked at run 5.
// After that, run 15 is due only with a record, and run 25 in any case.
bool RatePromptManager::Schedule::IsDue(int runs, int lastPrompted, bool newRecord) const {
  const int since = runs - lastPrompted;
  return runs >= min && (lastPrompted < min || since >= successive || (since >= milestone && newRecord));
}

void RatePromptManager::Describe(engine::Fields& fields) {
  fields.Require("panel", panel);
  fields.Operation("Answer", this, &RatePromptManager::Answer);
}

void RatePromptManager::OnStart() {
  const Player& player = *Tarvelon::Player();
  const int lastScore = Tarvelon::Session()->LastScore();
  // A last score of 0 counts as no run to follow up on.
  if (player.GameRated() || lastScore == 0 || GetOrCreate(WANTED, 1) < 1) return;
  const Game& game = *Tarvelon::Game();
  const Schedule schedule{game.RateMinRunsCount(), game.RateSuccessiveRunsCount(), game.RateMilestoneRunsCount()};
  const int runs = player.RunsCount();
  // On the first check the current count is stored as the last prompt. A player already past the
  // minimum by then starts with a distance of 0 and has to wait for a later run. Equalling the
  // high score counts as a record.
  if (schedule.IsDue(runs, GetOrCreate(LAST_PROMPTED, runs), player.HighScore() == lastScore)) ShowRatePrompt();
}

void RatePromptManager::ShowRatePrompt() {
  // Noted on showing, not on answering, so a prompt left unanswered also delays the next one.
  Settings().SetInt(LAST_PROMPTED, Tarvelon::Player()->RunsCount());
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  // The order must follow the Option enum, whose values index this array.
  promptOptions = {texts.Get("ratePromptRate"), texts.Get("ratePromptLater"), texts.Get("ratePromptNo")};
  panel->PlayAnimation("open");
}

bool RatePromptManager::IsShown() const {
  return panel->Object().IsActive();
}

void RatePromptManager::Answer(int option) {
  panel->Object().SetActive(false);
  PromptClosed(promptOptions.at(option));
}

// Compares with the texts stored when the prompt opened, so a language change in between does no
// harm. The three texts must differ, as the first match wins.
void RatePromptManager::PromptClosed(const std::string& buttonPressed) {
  if (buttonPressed == promptOptions[RATE]) {
    Tarvelon::Backend()->RateGame();
    Tarvelon::Player()->SetGameRated(true);
    Tarvelon::Backend()->OpenStore();
    Settings().SetInt(WANTED, 0);
  } else if (buttonPressed == promptOptions[LATER]) {
    Settings().SetInt(WANTED, 1);
  } else if (buttonPressed == promptOptions[NO]) {
    Settings().SetInt(WANTED, 0);
  }
}

}  // namespace TarvelonRunner
