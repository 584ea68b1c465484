#pragma once

// The effects that are only seen or heard.

#include <string>

#include "engine/core/hash.h"
#include "foundation/sound/sound.h"
#include "world/obstacles/obstacle_custom_event.h"

namespace engine {
class ParticleSystem;
class SkeletonRenderer;
}  // namespace engine

namespace TarvelonRunner {

/// Plays "active" on each part of the obstacle that has it, or "inactive" for a mission's deactivator.
class ActiveAnimationEvent : public ObstacleCustomEvent {
 private:
  void Collided(const ObstacleContact& contact) override;
};

/// Moves the front part's bone "impact" to where the body went in.
class SplashEvent : public ObstacleCustomEvent {
 public:
  void Validate(engine::ContentCheck& check) override;

 private:
  void Collided(const ObstacleContact& contact) override;
};

/// An effect that does the same whoever touched it and wherever, so that collectibles can carry it too.
class PlainEvent : public ObstacleCustomEvent {
 private:
  virtual void Play() = 0;
  void Collided(const ObstacleContact&) override { Play(); }
  void Collided(CharacterController&) override { Play(); }
};

class ParticlesEvent : public PlainEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Play() override;

  engine::Ref<engine::ParticleSystem> particle;
};

class RandomSoundEvent : public PlainEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Play() override;

  SoundClips clips;
  float volume = 1;
  float pitch = 1;
  int priority = engine::AudioSource::DEFAULT_PRIORITY;
};

/// The debris of one of the builder's materials: only when he is the character, and the skeleton wears that skin.
class VrennikParticlesEvent : public PlainEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Play() override;

  /// The handle of the one character whose items break into these particles.
  static constexpr int vrennikHash = engine::Hash("vrennik");

  engine::Ref<engine::SkeletonRenderer> m_SkeletonAnimation;
  std::string m_SkinName;
  engine::Ref<engine::ParticleSystem> m_Particles;
};

}  // namespace TarvelonRunner
