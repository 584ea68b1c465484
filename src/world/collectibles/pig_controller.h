#pragma once

#include "world/collectibles/flying_collectible.h"

namespace engine {
class SkeletonRenderer;
}

namespace TarvelonRunner {

/// The flying pig, a rare bonus. It flies on after it has been caught.
class PigController : public FlyingCollectible {
 public:
  void Describe(engine::Fields& fields) override;

  void Setup(float x, float y, float initialSpeed, PlayerCharacterController& runner);
  void Collect() override;

 private:
  engine::Ref<engine::SkeletonRenderer> skeleton;
};

}  // namespace TarvelonRunner
