#pragma once

#include <vector>

#include "engine/core/hash.h"
#include "engine/core/ref.h"
#include "world/threats/threat.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace TarvelonRunner {

class PlayerCharacterController;

/// Drops obstacles from the sky ahead of the runner, one after each of a row of random gaps.
class FallingThreat : public Threat {
 public:
  bool Update() override;
  void LeaveChunk(const Chunk& chunk) override;

 protected:
  struct Rain {
    std::string_view pool;
    size_t drops;
    /// World units from one drop to the next.
    float minGap;
    float maxGap;
    /// Some drops fall short and some far, instead of all being aimed at the runner.
    bool scattered;
  };

  FallingThreat(std::string_view hashtag, Rain rain)
      : Threat(hashtag, "gt1"), poolNameHash(engine::Hash(rain.pool)), rain(rain), distances(rain.drops) {}

  /// The pool's key.
  const int poolNameHash;
  /// Handed back to the pool when the threat ends.
  std::vector<engine::Ref<engine::SceneObject>> dropped;

 private:
  void Setup() override;
  void Activate() override;
  void Deactivate() override;

  /// False when there is no ground ahead to drop on.
  bool Drop();
  /// How far ahead of the runner the next drop is aimed.
  float DrawLead() const;

  Rain rain;
  engine::Ref<PlayerCharacterController> characterController;
  float minSpeed = 0;
  float maxSpeed = 0;
  std::vector<float> distances;
  size_t distanceIndex = 0;
  float nextPosition = 0;
};

struct ChickenStormThreat : FallingThreat {
  ChickenStormThreat()
      : FallingThreat("chickenstorm",
                      {.pool = "chicken-storm", .drops = 15, .minGap = 8, .maxGap = 17, .scattered = true}) {}

  const int& chickenStormNameHash = poolNameHash;
  const std::vector<engine::Ref<engine::SceneObject>>& chickens = dropped;
};

struct AcidRainThreat : FallingThreat {
  AcidRainThreat()
      : FallingThreat("acidrain", {.pool = "acid-rain", .drops = 20, .minGap = 5, .maxGap = 17, .scattered = true}) {}

  const int& acidRainNameHash = poolNameHash;
  const std::vector<engine::Ref<engine::SceneObject>>& drops = dropped;
};

struct AnvilThreat : FallingThreat {
  AnvilThreat()
      : FallingThreat("anvil", {.pool = "anvil", .drops = 10, .minGap = 9, .maxGap = 15, .scattered = false}) {}

  const int& anvilNameHash = poolNameHash;
  const std::vector<engine::Ref<engine::SceneObject>>& anvils = dropped;
};

}  // namespace TarvelonRunner
