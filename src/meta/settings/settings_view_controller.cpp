#include "meta/settings/settings_view_controller.h"

#include <fmt/core.h>

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "flow/play_scene_controller.h"
#include "foundation/objects/animation_controller.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "online/streaming/twitch.h"
#include "platform/device.h"

namespace TarvelonRunner {

void SettingsViewController::Describe(engine::Fields& fields) {
  fields.Require("playSceneController", playSceneController);
  fields.Require("settingsPanelGo", settingsPanelGo);
  fields.Require("twitchLogOutButtonGo", twitchLogOutButtonGo);
  fields.Require("playfabIdLabel", playfabIdLabel);
  fields.Operation("ButtonClick_TwitchLogOut", this, &SettingsViewController::ButtonClick_TwitchLogOut);
}

void SettingsViewController::Open() {
  settingsPanelGo->Require<AnimationController>().PlayAnimation("open");
  playfabIdLabel->SetText(fmt::format("v{}\nPlayFab ID: {}", engine::Use<platform::Device>().appVersion,
                                      Tarvelon::Backend()->GetPlayFabId()));
  twitchLogOutButtonGo->SetActive(false);
}

void SettingsViewController::Close() {
  settingsPanelGo->Require<AnimationController>().PlayAnimation("close");
}

void SettingsViewController::ButtonClick_TwitchLogOut() {
  using enum Session::GameMode;
  const Session::GameMode mode = Tarvelon::Session()->CurrentGameMode();
  if (mode == CHALLENGE || mode == GOD) playSceneController->GoToGameModeSelection();
  Twitch::LogOut();
}

}  // namespace TarvelonRunner
