#pragma once

namespace engine {

class Engine;

void InstallTweens(Engine& engine);

}  // namespace engine
