#pragma once

#include <deque>
#include <string>

#include "engine/assets/asset.h"
#include "foundation/utils/collections.h"
#include "world/collectibles/distance_spawner.h"

namespace engine {
class SkeletonData;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// Lays corpses on the track at other players' high scores, each under a label with the player's handle.
class CorpsesManager : public DistanceSpawner {
 public:
  CorpsesManager() : DistanceSpawner(Given::RunnerObject) {}

  void OnStart() override;
  /// Lays the nearest corpse that is still to come, once there is ground for it.
  void DistanceUpdated(int distance) override;

  static void InitializeCorpse(engine::SceneObject& corpse, engine::Asset<engine::SkeletonData> skeletonData);

 private:
  /// The anchor and the body below it.
  using Corpse = Pair<engine::Ref<engine::SceneObject>, engine::Ref<engine::SceneObject>>;

  void AddCorpse(const std::string& handler, int score, const engine::Asset<engine::SkeletonData>& skeletonData);
  void HidePassed(std::deque<Corpse>& corpses) const;

  /// Still to be laid, and lying on the track; both nearest first.
  std::deque<Corpse> highScores;
  std::deque<Corpse> laid;
};

/// The label above a corpse.
class CorpseHandlerDisplayController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Set(const std::string& handler);

 private:
  engine::Ref<engine::Text> text;
};

}  // namespace TarvelonRunner
