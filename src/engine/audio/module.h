#pragma once

namespace engine {

class Engine;

void InstallAudio(Engine& engine);

}  // namespace engine
