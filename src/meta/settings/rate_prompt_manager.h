#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace TarvelonRunner {

class AnimationController;

/// Now and then, when the play scene comes up after a run, invites the player to rate the game.
class RatePromptManager : public engine::Component {
 public:
  /// In runs: before the first prompt, between two, and between two when the last run set a record.
  struct Schedule {
    int min, successive, milestone;

    bool IsDue(int runs, int lastPrompted, bool newRecord) const;
  };

  void Describe(engine::Fields& fields) override;
  void OnStart() override;

  void ShowRatePrompt();
  bool IsShown() const;
  /// The Back key's answer: ask again another time.
  void Later() { Answer(LATER); }
  /// Takes the text of the answer.
  void PromptClosed(const std::string& buttonPressed);

 private:
  enum Option { RATE, LATER, NO };

  void Answer(int option);

  engine::Ref<AnimationController> panel;
  std::array<std::string, 3> promptOptions;
};

}  // namespace TarvelonRunner
