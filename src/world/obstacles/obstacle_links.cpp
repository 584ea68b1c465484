/*
 * Forwards what happens at an obstacle to the achievements and the character missions by adding
 * and removing event listeners. Both links connect when enabled and disconnect when disabled,
 * through one helper, so a pooled obstacle does not stay subscribed while it is shelved. The
 * mission link also stands between the two sides: it listens to the obstacle's controller, lets
 * one contact through for each placement, and raises its own events with the obstacle's name.
 */
#include "world/obstacles/obstacle_links.h"

#include "engine/scene/scene_object.h"
#include "foundation/tarvelon.h"
#include "meta/achievements/achievements_manager.h"
#include "meta/missions/character_mission.h"
#include "meta/missions/characters_missions_managers.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/harm_events.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner {
namespace {

constexpr int MISSION_TRACK = 5;

// Add and Remove get the same target and method, so one list of connections in each Connect serves
// both directions and the two cannot drift apart.
template <class Event, class Target, class Method>
void Wire(bool connected, Event& event, Target* target, Method method) {
  connected ? event.Add(target, method) : event.Remove(target, method);
}

// Plays the mission's animation only if the current mission is about colliding with this very
// obstacle and names an animation. There may be no current mission at all.
void Celebrate(PlayerCharacterController& runner, const std::string& obstacleName) {
  const CharacterMission* mission = Tarvelon::CharactersMissions()->Current();
  if (mission && mission->Type() == CharacterMissionType::COLLIDE_OBSTACLE && mission->ObstacleName() == obstacleName &&
      !mission->CharacterAnimationName().empty()) {
    runner.SetAnimation(MISSION_TRACK, mission->CharacterAnimationName(), false);
  }
}

}  // namespace

void ObstacleAchievementLink::OnCreate() {
  hitEvent = Object().GetComponent<HitEvent>();
  burnEvent = Object().GetComponent<BurnEvent>();
  killEvent = Object().GetComponent<KillEvent>();
}

void ObstacleAchievementLink::Connect(bool connected) {
  // Pools make and shelve their copies before the managers are there.
  AchievementsManager* achievements = Tarvelon::Achievements().Get();
  if (!achievements) return;
  if (HitEvent* hit = hitEvent.Get()) {
    Wire(connected, hit->hitListeners, achievements, &AchievementsManager::ObstacleHitCharacter);
    Wire(connected, hit->killCharacterListeners, achievements, &AchievementsManager::ObstacleKillCharacter);
  }
  if (BurnEvent* burn = burnEvent.Get()) {
    Wire(connected, burn->CharacterBurned, achievements, &AchievementsManager::CharacterBurned);
  }
  if (KillEvent* kill = killEvent.Get()) {
    Wire(connected, kill->ObstacleKillCharacter, achievements, &AchievementsManager::ObstacleKillCharacter);
  }
}

void ObstacleCharacterMissionLink::OnCreate() {
  obstacleController = &Object().Require<ObstacleController>();
}

void ObstacleCharacterMissionLink::OnEnable() {
  Connect(true);
  // Cleared on each enabling, so that a reused obstacle can report again.
  collided = false;
}

void ObstacleCharacterMissionLink::Connect(bool connected) {
  CharactersMissionsManagers* missions = Tarvelon::CharactersMissions().Get();
  if (!missions) return;
  Wire(connected, obstacleController->collisionListeners, this, &ObstacleCharacterMissionLink::ObstacleCollided);
  Wire(connected, collisionListeners, missions, &CharactersMissionsManagers::ObstacleCollided);
  Wire(connected, deactivationListeners, missions, &CharactersMissionsManagers::ObstacleDeactivated);
}

void ObstacleCharacterMissionLink::ObstacleCollided(CharacterController* character, int bodyPartIndex) {
  // The flag is set before the kind of contact is known, so whatever comes first uses up the
  // placement. If a deactivator lands and the runner follows, only the deactivation is raised.
  if (std::exchange(collided, true)) return;
  const std::string& name = Object().name;
  if (!character) return deactivationListeners.Raise(name);

  auto* runner = dynamic_cast<PlayerCharacterController*>(character);
  // Comes before the listeners are told, so it goes by the mission as it stood at the moment of
  // contact.
  if (runner) Celebrate(*runner, name);
  // The runner counts with any body part. Another character counts only with a part that is still
  // active, and the index is looked up for such characters alone.
  if (runner || character->BodyPartsActive().at(bodyPartIndex)) collisionListeners.Raise(name);
}

}  // namespace TarvelonRunner
