#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace TarvelonRunner {

/// The runner's fire and acid, which ride on its bones, its step dust, and the puff when it turns into someone else.
class CharacterParticlesController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  /// After each rebuild of the ragdoll, in the same frame: the old bones still carry the particles.
  void Initialize();
  /// Not every part has particles of its own.
  void PlayFireParticle(int bodyPart);
  void PlayAcidParticle(int bodyPart);

 private:
  using Particles = engine::Ref<engine::ParticleSystem>;
  static constexpr size_t REGION_COUNT = 6;

  void StopBurningParticles(int bodyPart);
  void HandleAnimationEvent(const std::string& name);

  Particles dustParticle;
  Particles groundParticle;
  Particles changeCharacterParticle;
  /// By region of the body.
  std::array<Particles, REGION_COUNT> fireParticles;
  std::array<Particles, REGION_COUNT> acidParticles;
};

}  // namespace TarvelonRunner
