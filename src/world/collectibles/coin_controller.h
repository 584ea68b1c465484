#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class ParticleSystem;
class SkeletonRenderer;
}  // namespace engine

namespace TarvelonRunner {

/// A pooled coin. Once collected it stays where it is, unseen, until whoever placed it frees it.
class CoinController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override { collected = false; }

  /// For whoever has just placed the coin. Now and then it takes the look that the runner's mission asks for.
  void Setup();
  /// Counts once, however many body parts touch it.
  void Collect();

  engine::Event<> collectionListeners;
  engine::Event<> specialCollectionListeners;

 private:
  engine::SkeletonRenderer& Skeleton();

  std::string defaultAnimation = "default";
  std::string collectedAnimation = "collected";
  engine::Ref<engine::ParticleSystem> coinParticles;
  SoundClips collectingClips;

  engine::Ref<engine::SkeletonRenderer> skeleton;
  bool special = false;
  bool collected = false;
};

}  // namespace TarvelonRunner
