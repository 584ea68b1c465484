/*
 * Fills a panel with the death photo held by ReplayRecorder, and decides where a tap on the menu's
 * share button leads. The panel shows the texture in memory but shares the path of the saved file,
 * so the photo has to be saved before ButtonClick_Share for the two to match.
 */
#include "meta/photo/share_view_controller.h"

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/objects/animation_controller.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/photo/replay_recorder.h"
#include "platform/services/share_sheet.h"

namespace TarvelonRunner {

void ShareViewController::Describe(engine::Fields& fields) {
  fields.Require("shareAnimationController", shareAnimationController);
  fields.Require("deathImage", deathImage);
  fields.Operation("Close", this, &ShareViewController::Close);
  fields.Operation("ButtonClick_Share", this, &ShareViewController::ButtonClick_Share);
}

void ShareViewController::Open() {
  deathImage->texture = ReplayRecorder::Texture();
  // The height set in the layout is kept and the width follows the photo's shape: at a height of
  // 360 it becomes 360 * 1375 / 720 = 687.5. Multiplying by the float first keeps the integer
  // constants from being divided by each other.
  const float height = deathImage->Rectangle().Size().y;
  deathImage->Rectangle().SetSize({height * ReplayRecorder::WIDTH / ReplayRecorder::HEIGHT, height});
  shareAnimationController->PlayAnimation("open");
  open = true;
}

void ShareViewController::Close() {
  shareAnimationController->PlayAnimation("close");
  open = false;
}

void ShareViewController::ButtonClick_Share() {
  engine::Use<platform::ShareSheet>().Share(ReplayRecorder::lastImageFullPath());
  Close();
}

void AppCardComposer::Describe(engine::Fields& fields) {
  fields.Add("onShare", onShare);
  fields.Operation("ComposeAppCard", this, &AppCardComposer::ComposeAppCard);
}

void AppCardComposer::Compose() {
  // A score of 0 counts as no run.
  if (Tarvelon::Session()->LastScore() != 0) {
    onShare.Raise();
    return;
  }
  using enum I18NBundle::CaseType;
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->Show(texts.Get("playOnce", FIRST_LETTER_UPPER), texts.Get("ok", ALL_UPPER),
                            [] { Tarvelon::Dialogs()->CloseDialog(); });
}

}  // namespace TarvelonRunner
