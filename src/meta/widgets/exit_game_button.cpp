/*
 * Shows a dialog that asks whether to quit: one answer closes the dialog, the other quits the
 * engine.
 */
#include "meta/widgets/exit_game_button.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"

namespace TarvelonRunner {

void ExitGameButton::Describe(engine::Fields& fields) {
  fields.Operation("ShowDialog", this, &ExitGameButton::ShowDialog);
}

void ExitGameButton::AskToQuit() {
  using enum I18NBundle::CaseType;
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  // After the question come pairs of a label and its action. The lambdas capture nothing, so they
  // stay valid however long the dialog keeps them.
  Tarvelon::Dialogs()->Show(
      texts.Get("exit"), texts.Get("cancel", FIRST_LETTER_UPPER), [] { Tarvelon::Dialogs()->CloseDialog(); },
      texts.Get("yes", FIRST_LETTER_UPPER), [] { engine::Use<engine::Engine>().Quit(); });
}

}  // namespace TarvelonRunner
