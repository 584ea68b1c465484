#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Keeps the manager scene's camera only until the asset packages are open.
class ManagerSceneCameraController : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace TarvelonRunner
