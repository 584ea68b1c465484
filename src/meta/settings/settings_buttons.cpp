/*
 * The buttons of the settings screen: two-state toggles for sound and notifications, the sign-in
 * button and the tutorial restart. None of them keeps the setting itself; they ask the service
 * concerned and draw what it reports. The toggles redraw right after the click, while the sign-in
 * button waits for the backend's events.
 */
#include "meta/settings/settings_buttons.h"

#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "online/backend.h"
#include "online/social/notifications.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {

void TwoSpriteToggle::Describe(engine::Fields& fields) {
  fields.Require("onSprite", onSprite);
  fields.Require("onPressedSprite", onPressedSprite);
  fields.Require("offSprite", offSprite);
  fields.Require("offPressedSprite", offPressedSprite);
  fields.Add("onSound", onSound);
  fields.Add("offSound", offSound);
  fields.Operation("Click", this, &TwoSpriteToggle::Click);
}

// The state is read back after the toggle, so if the service leaves the setting as it was, the
// look stays too. This needs IsOn to report the new state as soon as Toggle returns.
void TwoSpriteToggle::Click() {
  Toggle();
  ShowState();
}

void TwoSpriteToggle::ShowState() {
  Object().Require<engine::Image>().sprite = IsOn() ? onSprite : offSprite;
  auto& button = Object().Require<engine::Button>();
  button.pressedSprite = IsOn() ? onPressedSprite : offPressedSprite;
  // The sound belongs to the next click: while the setting is on, that click turns it off and
  // plays offSound. Without a clip the button keeps the sound it has.
  if (auto next = IsOn() ? offSound : onSound) button.clickSound = next;
}

bool SoundControlButton::IsOn() const {
  return !Tarvelon::Audio()->Muted();
}

void SoundControlButton::Toggle() {
  Tarvelon::Audio()->ToggleOnOff(/*time=*/1, /*persist=*/true);
}

bool NotificationsControlButton::IsOn() const {
  return Tarvelon::Notifications()->Enabled();
}

void NotificationsControlButton::Toggle() {
  Tarvelon::Notifications()->SetEnabled(!IsOn());
}

void PlatformDependentSettingsButton::Describe(engine::Fields& fields) {
  fields.Require("text", text);
  fields.Add("icon", icon);
  fields.Add("signInIcon", signInIcon);
  fields.Add("signOutIcon", signOutIcon);
  fields.Operation("Click", this, &PlatformDependentSettingsButton::Click);
}

// The label names what a click will do, not the present state, so a successful sign-in brings up
// the sign-out text and the other way round.
void PlatformDependentSettingsButton::OnCreate() {
  ShowState();
  Tarvelon::Backend()->successfulSocialSignInListeners.Add(this, &PlatformDependentSettingsButton::SignOutText);
  Tarvelon::Backend()->socialSignOutListeners.Add(this, &PlatformDependentSettingsButton::SignInText);
  // The language is picked on the same screen.
  Tarvelon::I18N()->cultureChangeListeners.Add(this, [this](const std::string&) { ShowState(); });
}

// Leaves the label alone, since the request may fail or be cancelled; the listeners from OnCreate
// change it once the backend reports success.
void PlatformDependentSettingsButton::Click() {
  Backend& backend = *Tarvelon::Backend();
  backend.IsSocialSignedIn() ? backend.SignOutToSocial() : backend.SignInToSocial();
}

void PlatformDependentSettingsButton::ShowState() {
  Tarvelon::Backend()->IsSocialSignedIn() ? SignOutText() : SignInText();
}

void PlatformDependentSettingsButton::SignInText() {
  text->SetText(Tarvelon::I18N()->UI().Get("singIn"));
  // The picture changes only if both the image and this sprite are set; otherwise it stays as it
  // is.
  if (icon && signInIcon) icon->sprite = signInIcon;
}

void PlatformDependentSettingsButton::SignOutText() {
  text->SetText(Tarvelon::I18N()->UI().Get("singOut"));
  if (icon && signOutIcon) icon->sprite = signOutIcon;
}

void RestartTutorialButton::Describe(engine::Fields& fields) {
  fields.Operation("Click", this, &RestartTutorialButton::Click);
}

// Nothing is reset until the player confirms. RestartTutorials is static, so the dialog can hold
// it as a callback without holding on to this button.
void RestartTutorialButton::Click() {
  using enum I18NBundle::CaseType;
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->Show(
      texts.Get("restartTutorials"), texts.Get("cancel", ALL_UPPER), [] { Tarvelon::Dialogs()->CloseDialog(); },
      texts.Get("yes", ALL_UPPER), RestartTutorials);
}

// Tutorial progress lives in three places, the backend, the player's profile and the stored
// settings, and all of them have to be reset. A new tutorial needs its flag added here, or it will
// not be shown again.
void RestartTutorialButton::RestartTutorials() {
  Tarvelon::Backend()->RestartTutorials();
  Player& player = *Tarvelon::Player();
  player.SetRunningTutorialDone(false);
  player.SetCoinBoxTutorialDone(false);
  player.SetMysteryBoxTutorialDone(false);
  player.SetTwitterTutorialDone(false);
  player.SetChestTutorialDone(false);
  for (const char* page : {"tw-tutorial-0", "tw-tutorial-1"}) engine::Use<platform::StoredSettings>().SetInt(page, 0);
  // The dialog is closed by the callbacks themselves, here as in the cancel case.
  Tarvelon::Dialogs()->CloseDialog();
}

}  // namespace TarvelonRunner
