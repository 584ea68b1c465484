/*
 * Ties the two handlers that subclasses supply to the `Player` on the same object. `OnCreate` must
 * run before `OnEnable`, which uses `player`, and each `Add` has its matching `Remove`.
 */
#include "foundation/profile/player_watcher.h"

#include "engine/scene/scene_object.h"
#include "foundation/profile/player.h"

namespace TarvelonRunner {

void PlayerWatcher::OnCreate() {
  player = &Object().Require<Player>();
}

void PlayerWatcher::OnEnable() {
  player->unlockedCharacterListeners.Add(this, &PlayerWatcher::UnlockCharacter);
  player->updatedTweetCoins.Add(this, &PlayerWatcher::CoinChanged);
}

void PlayerWatcher::OnDisable() {
  player->unlockedCharacterListeners.Remove(this, &PlayerWatcher::UnlockCharacter);
  player->updatedTweetCoins.Remove(this, &PlayerWatcher::CoinChanged);
}

}  // namespace TarvelonRunner
