#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/hash.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace TarvelonRunner {

class CharacterMission;
class ObstacleController;
class PlayerCharacterController;

/// The runner's share of the character missions: it reports animation events and the obstacles that it clears or
/// walks on, and makes those react. Whether a report counts is for the missions manager to say.
class CharacterCharacterMissionLink : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// With the obstacle's name, once for each obstacle.
  engine::Event<const std::string&> obstacleAvoided;
  engine::Event<const std::string&> obstacleWalked;

 private:
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;

  void Step();
  void LookForAvoidedObstacle(const CharacterMission& mission);
  void DropDeactivator(engine::Vec2 position, const CharacterMission& mission);
  void ForgetWhatIsBehind();
  void ObstacleWalked(ObstacleController& obstacle);

  engine::Ref<PlayerCharacterController> characterController;
  engine::LayerMask obstaclesFloorMask = 0;
  engine::Layer obstaclesLayer;
  /// The pool of deactivators.
  int obstacleDeactivatorNameHash = engine::Hash("obstacle-deactivator");
  Objects avoidedObstacles;
  Objects walkedObstacles;
  Objects obstacleDeactivators;
};

}  // namespace TarvelonRunner
