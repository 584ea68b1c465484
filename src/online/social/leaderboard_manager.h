#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// The game's one leaderboard, of everybody's best distance.
class LeaderboardManager : public engine::Component {
 public:
  static constexpr const char* SCORE_GLOBAL = "scoreGlobal";

  void SubmitScore(int value);
  void ShowGlobalLeaderboard();
};

}  // namespace TarvelonRunner
