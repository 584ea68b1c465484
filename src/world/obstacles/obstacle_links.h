#pragma once

// These tell the meta game what happens at an obstacle. Whether it counts is for the managers to say.

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

class BurnEvent;
class CharacterController;
class HitEvent;
class KillEvent;
class ObstacleController;

/// Connects the obstacle's hits, burns and kills to the achievements.
class ObstacleAchievementLink : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override { Connect(true); }
  void OnDisable() override { Connect(false); }

 private:
  void Connect(bool connected);

  /// The obstacle's own effects; any of them may be missing.
  engine::Ref<HitEvent> hitEvent;
  engine::Ref<BurnEvent> burnEvent;
  engine::Ref<KillEvent> killEvent;
};

/// Reports the first contact of each placement to the character missions.
class ObstacleCharacterMissionLink : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { Connect(false); }

  /// Both with the obstacle's name: a character touched it first, or a mission's deactivator did.
  engine::Event<const std::string&> collisionListeners;
  engine::Event<const std::string&> deactivationListeners;

 private:
  void Connect(bool connected);
  void ObstacleCollided(CharacterController* character, int bodyPartIndex);

  engine::Ref<ObstacleController> obstacleController;
  bool collided = false;
};

}  // namespace TarvelonRunner
