#pragma once

#include "engine/scene/component.h"
#include "foundation/state_machine.h"

namespace TarvelonRunner {

/// A small example of the state machine: a troll that sleeps, flees and dies, all of it in the log.
class TrollController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override { stateMachine.Update(); }

  bool IsSafe() const;

  float energy = 100;
  float safeZone = 0;  // a squared distance
  engine::Ref<engine::Transform> enemyTransform;
  DefaultStateMachine<TrollController> stateMachine;
};

}  // namespace TarvelonRunner
