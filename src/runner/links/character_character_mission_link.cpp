/*
 * Links the runner and the missions manager in both directions: animation events and obstacle
 * names go out, and the current mission decides which animations and deactivators appear. In the
 * physics step a ray ahead of the runner finds obstacles being cleared, while walking on one is
 * reported through the controller's listeners. Lists of obstacles already seen keep one from being
 * reported again while it stays listed.
 */
#include "runner/links/character_character_mission_link.h"

#include <algorithm>

#include "engine/core/hash.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "foundation/utils/utils.h"
#include "meta/missions/character_mission.h"
#include "meta/missions/characters_missions_managers.h"
#include "runner/links/mission_animation.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/obstacles/obstacle_deactivator_controller.h"

namespace TarvelonRunner {
namespace {

/// A little ahead of the runner, and above its feet.
constexpr engine::Vec2 PROBE_OFFSET{0.65f, 0.8f};
constexpr float PROBE_LENGTH = 20;
constexpr float LEFT_BEHIND = 15;
constexpr int MISSION_TRACK = 5;

/// False when it was there already.
bool Remember(std::vector<engine::Ref<engine::SceneObject>>& known, engine::SceneObject& object) {
  // Identity decides, not the name, so two obstacles with the same name are reported separately.
  if (std::ranges::any_of(known, [&](const auto& other) { return other == &object; })) return false;
  known.push_back(&object);
  return true;
}

void PlayMissionAnimation(ObstacleController& obstacle, const CharacterMission& mission) {
  const TerrainEnvironment* environment = Tarvelon::Session()->Environment();
  // Without an environment the hash is 0, so tables keyed by environment are searched under 0.
  const std::string name =
      ChooseMissionAnimation(mission, obstacle.Object().name, environment ? environment->HandlerHash() : 0);
  if (!name.empty()) obstacle.SetAnimation(mission.ObstacleAnimationTrackIndex(), name, false);
}

}  // namespace

void CharacterCharacterMissionLink::OnCreate() {
  characterController = &Object().Require<PlayerCharacterController>();
  obstaclesFloorMask = engine::LayersNamed({"Obstacle", "SolidObstacle", "Floor"});
  obstaclesLayer = engine::LayerNamed("Obstacle");
}

void CharacterCharacterMissionLink::OnEnable() {
  // The manager itself is the owner of these three listeners, not this component, so OnDisable has
  // to remove them by the manager's pointer.
  CharactersMissionsManagers* missions = &*Tarvelon::CharactersMissions();
  characterController->animationEventsListeners.Add(missions, &CharactersMissionsManagers::CharacterAnimationEvent);
  obstacleAvoided.Add(missions, &CharactersMissionsManagers::ObstacleAvoided);
  obstacleWalked.Add(missions, &CharactersMissionsManagers::ObstacleWalked);
  characterController->obstacleWalkingListeners.Add(this, &CharacterCharacterMissionLink::ObstacleWalked);
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &CharacterCharacterMissionLink::Step);
}

void CharacterCharacterMissionLink::OnDisable() {
  // Both managers are tested here because the component may be disabled after either has gone.
  if (auto missions = Tarvelon::CharactersMissions()) {
    characterController->animationEventsListeners.RemoveAll(missions.Get());
    obstacleAvoided.RemoveAll(missions.Get());
    obstacleWalked.RemoveAll(missions.Get());
  }
  characterController->obstacleWalkingListeners.RemoveAll(this);
  if (auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void CharacterCharacterMissionLink::Step() {
  const CharacterMission* mission = Tarvelon::CharactersMissions()->Current();
  if (!mission) return;
  const CharacterMissionType type = mission->Type();
  if (type != CharacterMissionType::AVOID_OBSTACLE && type != CharacterMissionType::DEACTIVATE_OBSTACLE) return;
  LookForAvoidedObstacle(*mission);
  ForgetWhatIsBehind();
}

void CharacterCharacterMissionLink::LookForAvoidedObstacle(const CharacterMission& mission) {
  const engine::Vec2 origin = GetTransform().Position().XY() + PROBE_OFFSET;
  // A runner at (100, 2) probes from (100.65, 2.8) down to y = -17.2. Floor and solid obstacles
  // are in the mask so that they stop the ray, and an obstacle beneath them does not count as
  // cleared.
  const auto hit = engine::Use<engine::Physics>().Raycast(origin, {0, -1}, PROBE_LENGTH, obstaclesFloorMask);
  if (!hit) return;
  engine::SceneObject& object = hit->collider->Object();
  auto* obstacle = object.GetComponent<ObstacleController>();
  // Checked before Remember, so a hit on the floor or on an obstacle already collided with leaves
  // no entry in the list.
  if (object.GetLayer() != obstaclesLayer || !obstacle || obstacle->Collided()) return;
  if (!Remember(avoidedObstacles, object)) return;

  if (mission.Type() == CharacterMissionType::DEACTIVATE_OBSTACLE &&
      StringUtils::CompareNotNullsNorEmpties(mission.ObstacleName(), object.name)) {
    DropDeactivator(origin, mission);
  }
  PlayMissionAnimation(*obstacle, mission);
  obstacleAvoided.Raise(object.name);
}

void CharacterCharacterMissionLink::DropDeactivator(engine::Vec2 position, const CharacterMission& mission) {
  engine::SceneObject* deactivator = Tarvelon::Pools()->GetInstance(obstacleDeactivatorNameHash);
  // With no instance to be had, the obstacle still plays its animation and is still reported.
  if (!deactivator) return;
  deactivator->Require<ObstacleDeactivatorController>().Setup(position.x, position.y,
                                                              mission.ObstacleDeactivatorSkinName());
  // Kept so that ForgetWhatIsBehind can return it to the pool later.
  obstacleDeactivators.push_back(deactivator);
}

void CharacterCharacterMissionLink::ForgetWhatIsBehind() {
  for (Objects* known : {&avoidedObstacles, &walkedObstacles}) {
    // Once an inactive object is dropped from the lists, the same object can be reported again if
    // it comes back into use.
    std::erase_if(*known, [](const auto& object) { return !object || !object->IsActive(); });
  }
  std::erase_if(obstacleDeactivators, [this](const auto& deactivator) {
    if (!deactivator) return true;
    // With the runner at x = 120, a deactivator at 106 is 14 behind and stays, while one at 105 is
    // 15 behind and goes back to the pool.
    if (GetTransform().Position().x - deactivator->GetTransform().Position().x < LEFT_BEHIND) return false;
    Tarvelon::Pools()->FreeInstance(*deactivator);
    return true;
  });
}

void CharacterCharacterMissionLink::ObstacleWalked(ObstacleController& obstacle) {
  // The controller may report the same obstacle repeatedly while the runner is on it; after the
  // first report the rest end here.
  if (!Remember(walkedObstacles, obstacle.Object())) return;
  const CharacterMission* mission = Tarvelon::CharactersMissions()->Current();
  if (mission && mission->Type() == CharacterMissionType::WALK_ON_OBSTACLE) {
    PlayMissionAnimation(obstacle, *mission);
    if (const std::string& flourish = mission->CharacterAnimationName(); !flourish.empty()) {
      characterController->SetAnimation(MISSION_TRACK, flourish, false);
    }
  }
  // Raised whatever the current mission is, even with none; the mission type only governs the
  // animations above.
  obstacleWalked.Raise(obstacle.Object().name);
}

}  // namespace TarvelonRunner
