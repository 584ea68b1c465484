#pragma once

#include "foundation/sound/sound.h"
#include "world/collectibles/flying_collectible.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace TarvelonRunner {

class SlowTimeScaleArea;

/// The chest as it appears in a run. When caught it flies towards its slot on the screen while the world all but
/// stops, and from then on it tags along behind the runner.
class FlyingChestController : public FlyingCollectible {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void Setup(float x, float y, float initialSpeed, engine::RectTransform& slot);
  void Collect() override;

 private:
  void Fly() override;
  void StartFollowing();

  engine::Ref<engine::Collider> collider;
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<SlowTimeScaleArea> slowTimeScaleArea;
  SoundClips clips;
  float planeDistance = 10;

  engine::Ref<engine::RectTransform> collectChestPosition;
};

}  // namespace TarvelonRunner
