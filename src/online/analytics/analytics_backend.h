#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TarvelonRunner {

/// The vocabulary of the game's analytics: each report is a path of words joined by colons, perhaps with a number.
/// Anything may report at any time, and no report fails.
class AnalyticsBackend {
 public:
  AnalyticsBackend() = delete;

  static void Initialize();

  /// `obstacle` is empty when none killed the runner.
  static void ReportGameResult(int coinsCollected, float distanceTravelled, std::string_view chunk,
                               std::string_view obstacle);
  static void ChunksGenerated(const std::vector<std::string>& chunksNames);
  static void AdrenalineShotVideoWatched();
  static void AdrenalineShotVideoDismissed();
  static void ChestVideoWatched();
  static void ChestVideoDismissed();
  static void RewardedVideoOffered();
  static void RewardedVideoWatched();
  static void NewRun();
  static void SharedDeath();
  static void DeadlyTweet();
  static void CoinBoxClaimed();
  static void MysteryBoxClaimed();
  static void CTAShown(std::string_view name);
  static void CTAClicked(std::string_view name);
  static void GameLaunchedThroughLocalNotification();
  static void GameLaunchedThroughPushNotification();

 private:
  static void Send(const std::string& path, std::optional<float> value = {});

  static inline bool initialized = false;
};

}  // namespace TarvelonRunner
