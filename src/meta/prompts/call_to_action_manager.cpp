#include "meta/prompts/call_to_action_manager.h"

#include "engine/core/log.h"
#include "flow/play_scene_controller.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/collections.h"
#include "meta/prompts/call_to_action_controller.h"
#include "meta/prompts/cta_conditions.h"

namespace TarvelonRunner {
namespace {

template <class T>
std::vector<T> Shuffled(std::vector<T> items) {
  for (int i = static_cast<int>(items.size()); i > 1; --i) std::swap(items[i - 1], items[engine::Random().Range(0, i)]);
  return items;
}

void RefreshValues() {
  Session& session = *Tarvelon::Session();
  session.RefreshLockedCharactersLists();
  session.RefreshCharacterMissionsCtaTexts();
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
    if (&index == &data.mandatoryCTA.back() ? applies(index) : fits(index)) return all[index];
  }
  const CallToActionGroup& group = data.callToActionGroups[WeightedRandomizer<int>::From(weights).TakeOne()];
  for (const CallToActionSubGroup& subGroup : Shuffled(group.ctaSubGroup)) {
    if (const auto found = std::ranges::find_if(subGroup.subgroup, fits); found != subGroup.subgroup.end())
      return all[*found];
  }
  // The last default is taken whatever its condition says.
  const std::vector<int> defaults = Shuffled(data.defaultCTA);
  return all[*std::find_if(defaults.begin(), defaults.end() - 1, applies)];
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
  if (playSceneController->CurrentState() != PlaySceneController::MAIN_MENU) return;
  RefreshValues();
  std::vector<const CallToAction*> due;
  for (int index : data.mandatoryCTA) {
    if (CheckCondition(data.callToActionList[index].ctaCondition)) due.push_back(&data.callToActionList[index]);
  }

  size_t placesForDue = 0;
  std::vector<CallToActionController*> dispensable;
  for (const auto& [slot, prompt] : {std::pair{callToActionUp, first}, std::pair{callToActionDown, second}}) {
    if (!CheckCondition(prompt->ctaCondition)) slot->used = true;
    if (!slot->used) slot->SetTexts();
    if (slot->used || std::ranges::count(due, prompt) > 0) {
      ++placesForDue;
    } else {
      dispensable.push_back(slot.Get());
    }
  }
  for (CallToActionController* slot : dispensable) slot->used = placesForDue++ < due.size();
}

void CallToActionManager::CheckCallToActionUsed() {
  Refresh();
  if (callToActionUp->used) playSceneController->HideCallToActionUp(true);
  if (callToActionDown->used) playSceneController->HideCallToActionDown(true);
}

}  // namespace TarvelonRunner
