#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/common/time.h"

namespace server {

class Database;

/// The names of a player's counters. Those that the game reads bear the names that it reads them by.
namespace counters {
constexpr std::string_view COINS = "TC";
constexpr std::string_view HIGH_SCORE = "HighScore";
constexpr std::string_view RUNS = "historicRuns";
constexpr std::string_view AVERAGE_SCORE = "historicAverageScore";
constexpr std::string_view ACCUMULATED_SCORE = "accumulatedScore";
constexpr std::string_view DAILY_MISSION_PROGRESS = "dailyMissionProgress";
constexpr std::string_view LAST_COIN_BOX_TIME = "RewardPreviousClaimTimestamp";
constexpr std::string_view LAST_VIDEO_TIME = "videoAdWatchedTimestamp";
constexpr std::string_view UNSPENT_VIDEOS = "unspentVideos";
constexpr std::string_view LAST_SHARED_RUN = "lastSharedRun";
constexpr std::string_view RATED = "gameRatedOnPlayStore";
constexpr std::string_view RATE_REWARD_PAID = "rateRewardPaid";
constexpr std::string_view PUSH_ENABLED = "pushEnabled";
constexpr std::string_view TUTORIALS[] = {"RunningTutorialCompleted", "RewardTutorialCompleted",
                                          "ChestTutorialCompleted", "MysteryBoxTutorialCompleted",
                                          "TwitterTutorialCompleted"};

inline std::string CharacterMission(const std::string& handle) {
  return "mission:" + handle;
}
inline std::string Kills(std::string_view service) {
  return "kills:" + std::string(service);
}
}  // namespace counters

/// The services whose names a player can link to an account, and be credited kills under.
constexpr std::string_view STREAMING_SERVICE = "TwitchId";
constexpr std::string_view MESSAGING_SERVICE = "QuillbaneIDService";

struct HeldCharacter {
  std::string handle;
  std::optional<Milliseconds> trialEnd;
};

/// One account's saved game. Every call goes to the database, inside the request's transaction.
class Player {
 public:
  Player(Database& database, std::string id) : database(database), id(std::move(id)) {}

  const std::string& Id() const { return id; }
  /// The generated name under which others see this player.
  std::string Name() const;

  /// A counter that was never set is 0.
  std::int64_t Get(std::string_view counter) const;
  void Set(std::string_view counter, std::int64_t value);
  /// Returns the new value, which stops short of overflowing the game's 32-bit integers.
  std::int64_t Add(std::string_view counter, std::int64_t amount);
  /// Keeps the higher of the two.
  void Raise(std::string_view counter, std::int64_t value);

  /// For good; a trial does not count.
  bool Owns(const std::string& handle) const;
  void Grant(const std::string& handle);
  void StartTrial(const std::string& handle, Milliseconds end);
  /// Owned characters and running trials, in the order they came.
  std::vector<HeldCharacter> Characters(Milliseconds now) const;
  std::string CurrentCharacter() const;
  void SetCurrentCharacter(const std::string& handle);

  /// The names shown with the kills that are not cashed in yet; only the first few are kept.
  std::vector<std::string> Victims(std::string_view service) const;
  void AddVictim(std::string_view service, const std::string& name);
  void ClearVictims(std::string_view service);

 private:
  Database& database;
  std::string id;
};

}  // namespace server
