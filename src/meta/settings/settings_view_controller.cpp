/*
 * Opens and closes the settings panel through its animations and fills in the line with the app
 * version and the player's id. The line is written on every opening and again when the language
 * changes, because its wording is translated. Logging out of Twitch is handled here as well.
 */
#include "meta/settings/settings_view_controller.h"

#include <fmt/core.h>

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/objects/animation_controller.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/play_flow.h"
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

void SettingsViewController::OnCreate() {
  // The language is picked on the same screen.
  Tarvelon::I18N()->cultureChangeListeners.Add(this, [this](const std::string&) { ShowAccount(); });
}

// The line is rewritten each time, so an account id that has changed since the last opening shows
// up.
void SettingsViewController::Open() {
  settingsPanelGo->Require<AnimationController>().PlayAnimation("open");
  ShowAccount();
  twitchLogOutButtonGo->SetActive(false);
}

// The account is the game's own, not a service's that the player would know by name: the line calls it the player's
// id, in the player's language.
void SettingsViewController::ShowAccount() {
  const std::string account = Tarvelon::I18N()->UI().Format("playerId", {Tarvelon::Backend()->GetPlayFabId()});
  // Gives two lines: the version after a "v", then the translated text with the id in it.
  playfabIdLabel->SetText(fmt::format("v{}\n{}", engine::Use<platform::Device>().appVersion, account));
}

// Only starts the animation; the panel object is not switched off here.
void SettingsViewController::Close() {
  settingsPanelGo->Require<AnimationController>().PlayAnimation("close");
}

void SettingsViewController::ButtonClick_TwitchLogOut() {
  using enum Session::GameMode;
  // The mode is read and left before the logout. In any mode other than these two the player stays
  // on the current screen and is just logged out.
  const Session::GameMode mode = Tarvelon::Session()->CurrentGameMode();
  if (mode == CHALLENGE || mode == GOD) playSceneController->GoToGameModeSelection();
  Twitch::LogOut();
}

}  // namespace TarvelonRunner
