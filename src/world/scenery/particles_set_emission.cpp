/*
 * Applies one preset, chosen by index, to every particle system in the list; content can call this
 * by its operation name.
 */
#include "world/scenery/particles_set_emission.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

void ParticlesSetEmission::EmissionProperties::Describe(engine::Fields& fields) {
  fields.Add("enable", enable);
  fields.Add("startLifetime", startLifetime);
  fields.Add("rateMin", rateMin);
  fields.Add("rateMax", rateMax);
  fields.Add("type", type);
}

void ParticlesSetEmission::Describe(engine::Fields& fields) {
  fields.Add("particles", particles);
  fields.Add("properties", properties);
  fields.Operation("ChangeAllEmission", this, &ParticlesSetEmission::ChangeAllEmission);
}

void ParticlesSetEmission::ChangeAllEmission(int index) {
  // Looked up before any system is touched, so a bad index throws and leaves the whole group
  // unchanged.
  const EmissionProperties& preset = properties.at(index);
  // The draw is made inside the loop, so systems sharing a preset of 10 to 20 may run at 12 and
  // 18.
  for (const auto& system : particles) {
    // One rate for the preset's whole stretch, drawn from between its two ends; off, nothing is emitted.
    system->rate = preset.enable ? engine::Random().Range(preset.rateMin, preset.rateMax) : 0;
    // Clears any spread left from before, which would otherwise vary the rate just drawn.
    system->rateSpread = 0;
    system->rateUnit = preset.type;
    system->SetLifetime(preset.startLifetime);
  }
}

}  // namespace TarvelonRunner
