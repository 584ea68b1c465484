#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Passes each physics step on to its subscribers, in the order they subscribed.
class PhysicsManager : public engine::Component {
 public:
  void OnPhysicsStep() override;

  engine::Event<> OnFixedUpdate;
};

}  // namespace TarvelonRunner
