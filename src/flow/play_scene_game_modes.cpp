/*
 * Handles the buttons that pick a game mode, recording the mode in the session and moving the
 * state machine on through the `GoTo` transitions. The runner needs no account, so its click takes
 * effect at once. The challenge and god modes go through the Twitch connection first, and the
 * challenge also waits for a channel, so their work is done in callbacks that may run after the
 * controller is gone.
 */
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "flow/play_scene_controller.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "online/backend.h"
#include "online/streaming/trap_backend.h"
#include "online/streaming/twitch.h"

namespace TarvelonRunner {

void PlaySceneController::ButtonClick_Runner() {
  Tarvelon::Session()->SetCurrentGameMode(Session::GameMode::RUNNER);
  GoToRunner();
}

void PlaySceneController::ButtonClick_Challenge() {
  engine::LogInfo("Challenge");
  // Holds a Ref rather than `this`: the scene is loaded anew after every run, so the controller
  // has to be tested before use.
  Tarvelon::Backend()->ConnectToTwitch([self = engine::Ref(this)] {
    Tarvelon::Dialogs()->ShowGears();
    Tarvelon::Backend()->GetThreatBackend()->CreateChannel(Twitch::GetDisplayName(), Twitch::GetChannelId(),
                                                           [self](bool created) {
                                                             // Comes before the test of `self`, so that the gears
                                                             // go away even when the controller no longer exists.
                                                             Tarvelon::Dialogs()->HideGears();
                                                             if (self) self->ChannelCreated(created);
                                                           });
  });
}

void PlaySceneController::ChannelCreated(bool created) {
  // The mode changes only on success; after a failure the session keeps its earlier mode and the
  // screen stays.
  if (created) {
    Tarvelon::Session()->SetCurrentGameMode(Session::GameMode::CHALLENGE);
    GoToMainMenu();
    // Only now: over the sign-in it would be a second page behind the first.
    ShowTutorial(0);
    return;
  }
  using enum I18NBundle::CaseType;
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->ShowError(texts.Get("twitchLoginError", FIRST_LETTER_UPPER), texts.Get("ok", ALL_UPPER),
                                 [] { Tarvelon::Dialogs()->CloseDialog(); });
}

void PlaySceneController::ButtonClick_God() {
  engine::LogInfo("God");
  Tarvelon::Backend()->ConnectToTwitch([self = engine::Ref(this)] {
    Tarvelon::Session()->SetCurrentGameMode(Session::GameMode::GOD);
    if (!self) return;
    self->GoToGodModeMenu();
    // Its page points to the list of the god menu, which a prompt in the main menu does not open.
    if (self->IsIn({GOD_MODE_MENU})) self->ShowTutorial(1);
  });
}

void PlaySceneController::ButtonClick_FindChannel() {
  engine::LogInfo("Find Channel");
  if (const auto* field = menu_godGameModeTwitchMenu->Object().GetComponentInChildren<engine::InputField>()) {
    Twitch::ViewStream(field->GetText());
  }
}

}  // namespace TarvelonRunner
