#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "foundation/settings/call_to_action_data.h"

namespace TarvelonRunner {

class CallToActionController;
class PlayFlow;

/// Chooses what the main menu's two prompts show: a mandatory prompt if one applies, else one from a weighted group,
/// else a default.
class CallToActionManager : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override { LoadCallToActions(); }
  void OnEnable() override;
  void OnDisable() override;

  void SetCallToActions();
  /// With `secondNull` the lower slot's prompt is forgotten first.
  void SetUpCallToAction(bool secondNull);
  void SetDownCallToAction();
  /// In the main menu, rewrites the prompts' numbers. After the menu was away, a slot whose prompt no longer applies
  /// counts as used, so that it is chosen anew.
  void Refresh();
  /// The menu gives way to another screen, or the app to the background.
  void MenuAway() { menuAway = true; }
  /// Has each slot that was used slide out, and come back with a new prompt.
  void CheckCallToActionUsed();
  /// False for an unknown condition, and for one that fails.
  static bool CheckCondition(const std::string& conditionName);

  engine::Ref<CallToActionController> callToActionUp;
  engine::Ref<CallToActionController> callToActionDown;

 private:
  void LoadCallToActions();
  void SetCallToActionsTexts(const std::string& newCulture);
  const CallToAction& Choose(const CallToAction* other) const;

  engine::Ref<PlayFlow> playSceneController;
  CallToActionData data;
  /// By group index.
  std::map<int, int> weights;
  const CallToAction* first = nullptr;
  const CallToAction* second = nullptr;
  bool menuAway = false;
};

}  // namespace TarvelonRunner
