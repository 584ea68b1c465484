#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

class Player;

/// Beside the player's profile, hears of each character unlocked and each change of the coins while it is enabled.
/// The achievements and the daily mission count from these.
class PlayerWatcher : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void CoinChanged(int delta, int total) = 0;
  virtual void UnlockCharacter(int handlerHash) = 0;

  engine::Ref<Player> player;
};

}  // namespace TarvelonRunner
