#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace TarvelonRunner {

class PlayFlow;

/// The part of the settings that names the version and the account.
class SettingsViewController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void Open();
  void Close();
  void ButtonClick_TwitchLogOut();

 private:
  void ShowAccount();

  engine::Ref<PlayFlow> playSceneController;
  /// Carries the animations "open" and "close".
  engine::Ref<engine::SceneObject> settingsPanelGo;
  engine::Ref<engine::SceneObject> twitchLogOutButtonGo;
  engine::Ref<engine::Text> playfabIdLabel;
};

}  // namespace TarvelonRunner
