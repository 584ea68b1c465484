/*
 * Passes scores, and requests to show them, to the backend under the id of the one board.
 */
#include "online/social/leaderboard_manager.h"

#include "foundation/tarvelon.h"
#include "online/backend.h"

namespace TarvelonRunner {

void LeaderboardManager::SubmitScore(int value) {
  Tarvelon::Backend()->SubmitScore(value, SCORE_GLOBAL);
}

void LeaderboardManager::ShowGlobalLeaderboard() {
  Tarvelon::Backend()->ShowScoreUI(SCORE_GLOBAL);
}

}  // namespace TarvelonRunner
