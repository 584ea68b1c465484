#pragma once

namespace engine {

class Engine;

/// Installs the engine's systems and registers their components. None of them needs a window or a sound device.
void InstallModules(Engine& engine);

}  // namespace engine
