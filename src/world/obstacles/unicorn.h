#pragma once

// Both unicorns kick when their animation says so: "Particles" is the burst of stars, "Hit" the hooves arriving.

#include <string>

#include "foundation/sound/sound.h"
#include "world/obstacles/obstacle_custom_event.h"

namespace engine {
struct Animation;
class ParticleSystem;
class SkeletonRenderer;
}  // namespace engine

namespace TarvelonRunner {

class SlowTimeScaleArea;

/// The effect of a unicorn that kicks the runner who last touched it.
class UnicornKickEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<PlayerCharacterController> characterController;

 private:
  void Enable() override;
  void Disable() override;
  void Collided(const ObstacleContact& contact) override;
  void HandleAnimationEvent(const std::string& name);

  engine::Ref<engine::ParticleSystem> particles;
  SoundClip sound;
  engine::Ref<SlowTimeScaleArea> slowMoArea;
  engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
};

/// The legendary unicorn, whose kick also counts for a mission. Something else has to start its animation.
class UnicornController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Null when the skeleton lacks it.
  const engine::Animation* idleAnimation() const;
  const engine::Animation* activeAnimation() const;

 private:
  void HandleAnimationEvent(const std::string& name);

  engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
  engine::Ref<SlowTimeScaleArea> slowMoArea;
  engine::Ref<engine::ParticleSystem> explosion;
  SoundClip kickSound;
  /// A pooled unicorn cannot point into the scene, and kicks the session's runner.
  engine::Ref<PlayerCharacterController> playerController;
};

}  // namespace TarvelonRunner
