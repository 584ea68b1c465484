/*
 * Picks a prompt for each of the two slots and keeps those on show in step with the session. The
 * choices are held as pointers into `data`, and each slot is chosen against the other's pointer so
 * that they can differ. When an action completes, CheckCallToActionUsed refreshes the values,
 * marks lapsed prompts as used and has the scene hide the used slots. A change of language only
 * redraws the texts and restarts the animations.
 */
#include "meta/prompts/call_to_action_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/play_flow.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/collections.h"
#include "meta/prompts/call_to_action_controller.h"
#include "meta/prompts/cta_conditions.h"

namespace TarvelonRunner {
namespace {

template <class T>
std::vector<T> Shuffled(std::vector<T> items) {
  // A Fisher-Yates shuffle from the back, done on the parameter's own copy, so the catalogue keeps
  // its order.
  for (int i = static_cast<int>(items.size()); i > 1; --i) std::swap(items[i - 1], items[engine::Random().Range(0, i)]);
  return items;
}

void RefreshValues() {
  Session& session = *Tarvelon::Session();
  session.RefreshLockedCharactersLists();
  session.RefreshCharacterMissionsCtaTexts();
  // The trial character is drawn again only once the present one is unlocked, so an open offer
  // keeps its character.
  if (Tarvelon::Player()->IsCharacterUnlocked(session.DemoCharacterHandlerHash())) session.RefreshRandomTryCharacter();
  session.RefreshRemainingTimeForReward();
  session.RefreshCoinsNeededToMysteryBox();
}

}  // namespace

void CallToActionManager::Describe(engine::Fields& fields) {
  fields.Require("callToActionUp", callToActionUp);
  fields.Require("callToActionDown", callToActionDown);
  fields.Require("playSceneController", playSceneController);
}

void CallToActionManager::LoadCallToActions() {
  // `first` and `second` point into this copy's list. Loading it again after a choice would leave
  // them dangling, unless both slots were chosen anew.
  data = Tarvelon::Game()->CallToAction();
  for (int i = 0; i < std::ssize(data.callToActionGroups); ++i) weights[i] = data.callToActionGroups[i].probabilities;
}

void CallToActionManager::OnEnable() {
  Tarvelon::I18N()->cultureChangeListeners.Add(this, &CallToActionManager::SetCallToActionsTexts);
  for (auto slot : {callToActionUp, callToActionDown})
    slot->ActionCompleted.Add(this, &CallToActionManager::CheckCallToActionUsed);
}

void CallToActionManager::OnDisable() {
  Tarvelon::I18N()->cultureChangeListeners.RemoveAll(this);
  for (auto slot : {callToActionUp, callToActionDown}) slot->ActionCompleted.RemoveAll(this);
}

void CallToActionManager::SetCallToActions() {
  // The upper slot goes first with the old lower prompt forgotten, so that a prompt about to be
  // replaced rules nothing out. The lower slot is then chosen against the new upper one.
  SetUpCallToAction(true);
  SetDownCallToAction();
}

void CallToActionManager::SetUpCallToAction(bool secondNull) {
  if (secondNull) second = nullptr;
  first = &Choose(second);
  callToActionUp->SetCallToAction(*first);
}

void CallToActionManager::SetDownCallToAction() {
  second = &Choose(first);
  callToActionDown->SetCallToAction(*second);
}

const CallToAction& CallToActionManager::Choose(const CallToAction* other) const {
  const std::vector<CallToAction>& all = data.callToActionList;
  const auto applies = [&](int index) { return CheckCondition(all[index].ctaCondition) && &all[index] != other; };
  const auto fits = [&](int index) { return applies(index) && !(other && other->isBig && all[index].isBig); };

  // The last mandatory prompt may stand beside another big one.
  for (const int& index : data.mandatoryCTA) {
    // The addresses are compared, not the indices, so an index that is listed twice gets the
    // looser test only in the last place.
    if (&index == &data.mandatoryCTA.back() ? applies(index) : fits(index)) return all[index];
  }
  // Only one group is drawn. If nothing in it fits, the choice falls to the defaults and not to
  // another group. Its subgroups are tried in random order, but within a subgroup the first prompt
  // that fits wins.
  const CallToActionGroup& group = data.callToActionGroups[WeightedRandomizer<int>::From(weights).TakeOne()];
  for (const CallToActionSubGroup& subGroup : Shuffled(group.ctaSubGroup)) {
    if (const auto found = std::ranges::find_if(subGroup.subgroup, fits); found != subGroup.subgroup.end())
      return all[*found];
  }
  // The list must hold at least one entry, as `end() - 1` and `back()` need one. Shuffled to 4, 7,
  // 2, it has the conditions of 4 and 7 tested; if neither applies, 2 is taken, or 7 if 2 is in
  // the other slot. Size is not looked at here, so a big default may join a big prompt.
  const std::vector<int> defaults = Shuffled(data.defaultCTA);
  if (const auto found = std::find_if(defaults.begin(), defaults.end() - 1, applies); found != defaults.end() - 1)
    return all[*found];
  // The last default is taken whatever its condition says, but one prompt is never shown in both slots: when the
  // last is the other slot's, one visited before it stands in.
  for (auto index = defaults.rbegin(); index != defaults.rend(); ++index) {
    if (&all[*index] != other) return all[*index];
  }
  return all[defaults.back()];
}

bool CallToActionManager::CheckCondition(const std::string& conditionName) {
  try {
    const std::unique_ptr<CTACondition> condition = CTACondition::Create(conditionName);
    return condition && condition->CheckCondition();
  } catch (const std::exception& error) {
    engine::LogDebug("Catched exception in CallToActionManager#CheckCondition(string) with: {}.", conditionName);
    engine::LogDebug("{}", error.what());
    return false;
  }
}

void CallToActionManager::SetCallToActionsTexts(const std::string&) {
  for (auto slot : {callToActionUp, callToActionDown}) {
    slot->SetTexts();
    slot->SetAnimation();
  }
}

void CallToActionManager::Refresh() {
  // Returning before `menuAway` is cleared keeps the mark until a refresh that does happen in the
  // main menu.
  if (!playSceneController->IsInMainMenu()) return;
  RefreshValues();
  // Only what happened while the menu was away, a claim on another screen or the time spent in the background, can
  // have made a prompt untrue; a prompt that still holds keeps its place and only has its numbers rewritten.
  const bool away = std::exchange(menuAway, false);
  for (const auto& [slot, prompt] : {std::pair{callToActionUp, first}, std::pair{callToActionDown, second}}) {
    if (slot->used || !prompt) continue;
    if (away && !CheckCondition(prompt->ctaCondition)) {
      slot->used = true;
    } else {
      slot->SetTexts();
    }
  }
}

void CallToActionManager::CheckCallToActionUsed() {
  // Refreshing first lets a prompt that lapsed while the menu was away be hidden in this same
  // pass.
  Refresh();
  if (callToActionUp->used) playSceneController->HideCallToActionUp(true);
  if (callToActionDown->used) playSceneController->HideCallToActionDown(true);
}

}  // namespace TarvelonRunner
