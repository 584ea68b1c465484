/*
 * Installs the mixer from the project's "mixer" setting, then the sound system, and registers
 * AudioSource with the component registry.
 */
#include "engine/audio/module.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"

namespace engine {

void InstallAudio(Engine& engine) {
  Within("mixer", [&] { engine.Install<Mixer>(engine.Project()["mixer"]); });
  engine.Install<Audio>();
  Use<ComponentRegistry>().Add<AudioSource>();
}

}  // namespace engine
