#pragma once

#include <vector>

#include "engine/core/hash.h"
#include "engine/core/math.h"
#include "foundation/pools/pools_manager.h"

namespace TarvelonRunner {

/// Lays out coins in one of its formations, drawn anew each time it comes onto the track.
class CoinsGroup : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnEnable() override;

  /// Leaves alone those that the pool has taken back in the meantime.
  void FreeCoins();
  void CreateGroup();
  /// Centred above the group: columns from left to right, each from the bottom up.
  std::vector<engine::SceneObject*> CreateRectangle(int width, int height);

 private:
  static constexpr int coinsHash = engine::Hash("Coin");

  /// A rectangle of coins, or else a list of places.
  struct Formation {
    void Describe(engine::Fields& fields);

    int width = 0;
    int height = 0;
    std::vector<engine::Vec2> places;
  };

  engine::SceneObject* TakeCoin(engine::Vec2 place);

  std::vector<Formation> formations;
  float spacing = 0;

  std::vector<PoolLoan> coins;
};

}  // namespace TarvelonRunner
