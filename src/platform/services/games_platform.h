#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "platform/services/server_session.h"

namespace platform {

/// Achievements and leaderboards, which our own server keeps for this device under a generated name. Reports and
/// fetches are served in order, so a screen shows what was reported just before it opened.
class GamesPlatform : public engine::Tracked {
 public:
  struct Achievement {
    std::string id;
    int steps = 1;
    int progress = 0;
    bool unlocked = false;
    bool hidden = false;
  };
  struct Score {
    int rank = 0;
    std::string name;
    int score = 0;
    bool isPlayer = false;
  };
  /// Gets nothing when the request fails.
  template <class Row>
  using Rows = std::function<void(const std::optional<std::vector<Row>>&)>;

  void Authenticate(const engine::Tracked& owner, std::function<void(bool success)> callback);
  bool IsAuthenticated() const { return session.IsSignedIn(); }
  void SignOut() { session.SignOut(); }

  void IncrementAchievement(const std::string& id, int steps);
  /// 100 unlocks the achievement, and anything less only reveals it.
  void ReportProgress(const std::string& id, double percent);
  void ReportScore(int score, const std::string& leaderboard);
  void ShowAchievementsUI() { achievementsOpened.Raise(); }
  void ShowLeaderboardUI(const std::string& id) { leaderboardOpened.Raise(id); }

  // For the platform's screens.
  void FetchAchievements(const engine::Tracked& owner, Rows<Achievement> callback);
  /// The best scores, followed by the player's own if it is not among them.
  void FetchScores(const std::string& leaderboard, const engine::Tracked& owner, Rows<Score> callback);
  engine::Event<> achievementsOpened;
  engine::Event<const std::string&> leaderboardOpened;
  engine::Event<const std::string&> achievementUnlocked;

  /// Makes signing in fail.
  bool fails = false;

 private:
  void OnReported(const engine::Json& achievement);

  /// Unlocked, or about to be. The game reports some achievements at every step for as long as they hold.
  std::set<std::string> settled;
  ServerSession session;
};

}  // namespace platform
