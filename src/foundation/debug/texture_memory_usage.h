#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Logs now and then which textures are on the graphics device, and what they take.
class TextureMemoryUsage : public engine::Component {
 public:
  void OnFrame() override;

 private:
  float time = 10;  // seconds to the next report
};

}  // namespace TarvelonRunner
