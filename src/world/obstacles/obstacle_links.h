#pragma once

// These tell the meta game what happens at an obstacle. Whether it counts is for the managers to say.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

class CharacterController;

/// Connects the obstacle's hits, burns and kills to the achievements.
class ObstacleAchievementLink : public engine::Component {
 public:
  void OnEnable() override { Connect(true); }
  void OnDisable() override { Connect(false); }

 private:
  void Connect(bool connected);
};

/// Reports the first contact of each placement to the character missions.
class ObstacleCharacterMissionLink : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override { Connect(false); }

  /// Both with the obstacle's name: a character touched it first, or a mission's deactivator did.
  engine::Event<const std::string&> collisionListeners;
  engine::Event<const std::string&> deactivationListeners;

 private:
  void Connect(bool connected);
  void ObstacleCollided(CharacterController* character, int bodyPartIndex);

  bool collided = false;
};

}  // namespace TarvelonRunner
