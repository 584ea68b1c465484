#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Turns its object at a steady speed.
class RotateOverTime : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnLateFrame() override;

 private:
  float speed = 10;  // degrees per second
  /// Keeps turning while the game is paused.
  bool unscaled = false;
};

}  // namespace TarvelonRunner
