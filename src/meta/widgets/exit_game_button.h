#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Asks whether to leave the game, and does.
class ExitGameButton : public engine::Component {
 public:
  static void AskToQuit();

  void Describe(engine::Fields& fields) override;
  void ShowDialog() { AskToQuit(); }
};

}  // namespace TarvelonRunner
