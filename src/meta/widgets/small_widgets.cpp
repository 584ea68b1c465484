/*
 * Holds small components that share no state: platform artwork for an image or a button, a sprite
 * chosen by game mode, a link and a question before quitting. Those that set artwork act once,
 * when their object is created or started; the link and the question wait until they are called.
 */
#include "meta/widgets/small_widgets.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "platform/device.h"

namespace TarvelonRunner {

void PlatformDependentImage::Describe(engine::Fields& fields) {
  fields.Add("androidSprite", androidSprite);
  fields.Add("iOSSprite", iOSSprite);
}

void PlatformDependentImage::OnCreate() {
  auto& image = Object().Require<engine::Image>();
  // An unset Android sprite leaves the image's own in place. The native size is applied in both
  // cases, and after the assignment, since it comes from the sprite.
  if (androidSprite) image.sprite = androidSprite;
  image.SetNativeSize();
}

void PlatformDependentButton::Describe(engine::Fields& fields) {
  PlatformDependentImage::Describe(fields);
  fields.Add("androidPressedSprite", androidPressedSprite);
  fields.Add("iOSPressedSprite", iOSPressedSprite);
}

void PlatformDependentButton::OnCreate() {
  // The base sets the normal sprite and the size; the pressed sprite below has no part in the
  // size.
  PlatformDependentImage::OnCreate();
  if (androidPressedSprite) Object().Require<engine::Button>().pressedSprite = androidPressedSprite;
}

void ChangeSpriteBasedOnGameMode::Describe(engine::Fields& fields) {
  fields.Require("runnerSprite", runnerSprite);
  fields.Require("challengeSprite", challengeSprite);
}

void ChangeSpriteBasedOnGameMode::OnStart() {
  // The mode is read only here, and whatever is not RUNNER counts as a challenge.
  const bool runner = Tarvelon::Session()->CurrentGameMode() == Session::GameMode::RUNNER;
  Object().Require<engine::SpriteRenderer>().sprite = runner ? runnerSprite : challengeSprite;
}

void Hyperlink::Describe(engine::Fields& fields) {
  fields.Require("url", url);
  fields.Operation("OpenURL", this, &Hyperlink::OpenURL);
}

void Hyperlink::OpenURL() {
  const auto& open = engine::Use<platform::Device>().openUrl;
  // The opener is tested before it is called, as the device may have none set.
  if (!open || !open(url)) engine::LogWarning("cannot open {}", url);
}

void ExitGameButton::Describe(engine::Fields& fields) {
  fields.Operation("ShowDialog", this, &ExitGameButton::ShowDialog);
}

void ExitGameButton::AskToQuit() {
  using enum I18NBundle::CaseType;
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  // Both actions look up what they need when they run, so nothing from this call has to outlive
  // it.
  Tarvelon::Dialogs()->Show(
      texts.Get("exit"), texts.Get("cancel", FIRST_LETTER_UPPER), [] { Tarvelon::Dialogs()->CloseDialog(); },
      texts.Get("yes", FIRST_LETTER_UPPER), [] { engine::Use<engine::Engine>().Quit(); });
}

}  // namespace TarvelonRunner
