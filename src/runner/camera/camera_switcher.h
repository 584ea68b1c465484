#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Holds the menu's framing on the main camera, until it is told to glide over to the run camera. From there on the
/// FollowObject beside it keeps the two together.
class CameraSwitcher : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void FollowSecondary();

 private:
  void FrameMenu();
  void Step();

  float switchingTime = 1;  // seconds

  bool inMenu = true;
  bool switching = false;
  float t = 0;
  engine::Vec3 start;
};

}  // namespace TarvelonRunner
