/*
 * Follows how far the character has moved along x since Set, turns that into whole metres and
 * tells the listeners when the number changes. Set records the starting position and coin total,
 * OnFrame keeps the distance current, and PushGameResult reports the metres and the coins gained.
 * Set must come before the other two, or distance and coins are counted from zero.
 */
#include "runner/player/player_gameplay_status.h"

#include "engine/scene/fields.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "online/analytics/analytics_backend.h"
#include "online/backend.h"
#include "online/streaming/twitch.h"
#include "platform/stored_settings.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threat.h"

namespace TarvelonRunner {

void PlayerGameplayStatus::Describe(engine::Fields& fields) {
  fields.Require("characterTransform", characterTransform);
  fields.Add("scaleFactor", scaleFactor);
}

void PlayerGameplayStatus::Set() {
  unscaledInitialPosition = characterTransform->Position().x;
  initialTweetCoinValue = Tarvelon::Player()->TweetCoins();
}

void PlayerGameplayStatus::OnFrame() {
  unscaledDistance = characterTransform->Position().x - unscaledInitialPosition;
  // With a scale of 0.1, moving from x = 12 to x = 47 is 35 units, or 3.5, which counts as 3
  // metres.
  const float metres = std::trunc(unscaledDistance * scaleFactor);
  if (metres == scaledDistance) return;
  // Stored before the events are raised, so a listener that asks for ScaledDistance gets the new
  // value.
  scaledDistance = metres;
  distanceListeners.Raise(metres);
  intDistanceListeners.Raise(static_cast<int>(metres));
}

void PlayerGameplayStatus::PushGameResult() {
  Player& player = *Tarvelon::Player();
  Session& session = *Tarvelon::Session();
  Backend& backend = *Tarvelon::Backend();
  const int coins = player.TweetCoins() - initialTweetCoinValue;
  const int score = static_cast<int>(scaledDistance);

  backend.PushGameResult(coins, scaledDistance);
  if (const Threat* threat = Object().Require<TerrainBuilder>().CurrentThreat()) {
    const bool isStreamer = session.CurrentGameMode() == Session::GameMode::CHALLENGE;
    backend.KilledByGodThreat(threat->FromUsername(), isStreamer ? Twitch::GetDisplayName() : "");
  }
  // A score that equals the high score is reported too.
  if (score >= player.HighScore()) {
    backend.NewHighScore(score, engine::Use<platform::StoredSettings>().GetString("customID"));
  }
  AnalyticsBackend::ReportGameResult(coins, scaledDistance, session.killerChunkName, session.killerObstacle);
  AnalyticsBackend::ChunksGenerated(session.instantiatedChunksNames);
  player.NewRunResult(score);
  session.PushGameResult(coins, score);
}

}  // namespace TarvelonRunner
