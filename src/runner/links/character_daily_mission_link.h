#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

class PlayerCharacterController;
class PlayerGameplayStatus;

/// Keeps the daily mission informed of the runner's two states and of the metres run.
class CharacterDailyMissionLink : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<PlayerGameplayStatus> playerGameplayStatus;
  engine::Ref<PlayerCharacterController> controller;
};

}  // namespace TarvelonRunner
