#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Raises its event when a key goes down. Content gives the key by its code.
class OnKeyPressed : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

 private:
  int key = 0;
  engine::BoundEvent function;
};

}  // namespace TarvelonRunner
