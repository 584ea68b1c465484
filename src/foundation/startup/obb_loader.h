#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Hands over to the scene of build index 1 once its first frame has been drawn.
class OBBLoader : public engine::Component {
 public:
  void OnStart() override { StartRoutine(HandOver()); }

 private:
  engine::Routine HandOver();
};

}  // namespace TarvelonRunner
