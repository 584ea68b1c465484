#pragma once

#include "engine/scene/transform.h"

namespace TarvelonRunner {

/// Keeps its object upright, whatever its parents do.
class CancelLocalRotation : public engine::Component {
 public:
  void OnLateFrame() override { GetTransform().SetRotation(0); }
};

}  // namespace TarvelonRunner
