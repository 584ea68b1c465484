#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "world/collectibles/flying_collectible.h"

namespace engine {
class SkeletonRenderer;
}

namespace TarvelonRunner {

/// An item that a character's mission asks the runner to catch in the air.
class FlyingSpecialObjectController : public FlyingCollectible {
 public:
  void Describe(engine::Fields& fields) override;

  void Setup(float x, float y, float initialSpeed, std::string_view skinName, PlayerCharacterController& runner);
  void Collect() override;

  engine::Event<> collectionListeners;

 private:
  void Fly() override;

  engine::Ref<engine::SkeletonRenderer> skeleton;
};

}  // namespace TarvelonRunner
