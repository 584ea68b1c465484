#pragma once

#include <vector>

#include "engine/render/particle_system.h"

namespace TarvelonRunner {

/// Switches a group of particle systems between presets, for events in content to call.
class ParticlesSetEmission : public engine::Component {
 public:
  struct EmissionProperties {
    void Describe(engine::Fields& fields);

    bool enable = true;
    float startLifetime = 1;
    float rateMin = 0;
    float rateMax = 0;
    engine::ParticleSystem::RateUnit type = engine::ParticleSystem::RateUnit::Time;
  };

  void Describe(engine::Fields& fields) override;

  /// Throws when there is no such preset.
  void ChangeAllEmission(int index);

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  std::vector<EmissionProperties> properties;
};

}  // namespace TarvelonRunner
