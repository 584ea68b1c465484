#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

class PlayerCharacterController;

/// Hands the runner to the achievements, and tells them of its death and of every physics step after it.
class CharacterAchievementLink : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<PlayerCharacterController> controller;
};

}  // namespace TarvelonRunner
