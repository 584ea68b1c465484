#pragma once

namespace engine {

class Engine;

void InstallInterface(Engine& engine);

}  // namespace engine
