/*
 * Decides from the distance run when a mission's ground objects appear, and sets them on the floor
 * that a downward ray finds past the right edge of the view. The start of the race picks the
 * mission and switches the distance reports on or off. A report then looks after what is already
 * out or, once the threshold is reached, draws with the mission's chance and either spawns or
 * moves the threshold on.
 */
#include "world/collectibles/ground_managers.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/missions/characters_missions_managers.h"
#include "runner/player/player_character_controller.h"
#include "world/collectibles/running_object_controller.h"

namespace TarvelonRunner {

namespace {

// Metres between tries.
constexpr int MIN_GAP = 180;
constexpr int MAX_GAP = 360;
constexpr int RETRY_GAP = 12;

constexpr float SPAWN_VIEWPORT_X = 1.2f;
constexpr float PROBE_RISE = 100;
constexpr float PROBE_LENGTH = 250;
constexpr float DROP_HEIGHT = 3;
constexpr float RUNNING_SPEED_FACTOR = 0.75f;
constexpr float MAX_DISPATCHER_SLOPE = 20;  // degrees
constexpr engine::Vec2 UP{0, 1};

}  // namespace

void GroundMissionSpawner::OnCreate() {
  DistanceSpawner::OnCreate();
  PickInstantiationDistance();
}

void GroundMissionSpawner::OnEnable() {
  Tarvelon::Session()->raceStartedListeners.Add(this, &GroundMissionSpawner::RaceStarted);
}

void GroundMissionSpawner::OnDisable() {
  Tarvelon::Session()->raceStartedListeners.RemoveAll(this);
  DistanceSpawner::OnDisable();
}

void GroundMissionSpawner::RaceStarted() {
  mission = Tarvelon::CharactersMissions()->Current();
  // Without a mission this is false, so `DistanceUpdated` can use `mission` unchecked.
  ListenToDistance(mission && mission->Type() == type);
}

void GroundMissionSpawner::PickInstantiationDistance() {
  // With a threshold of 400, a figure passed at 480 and a draw of 200, the next try comes at 600,
  // 120 metres on.
  instantiationDistance += engine::Random().Range(MIN_GAP, MAX_GAP);
}

std::optional<engine::Hit> GroundMissionSpawner::ProbeAhead(float offset, engine::LayerMask layers) const {
  const engine::Camera& camera = *engine::Camera::Main();
  const float x = camera.ViewportToWorld({SPAWN_VIEWPORT_X, 0, -camera.GetTransform().Position().z}).x;
  // Reaches from 100 above the runner to 150 below.
  return engine::Use<engine::Physics>().Raycast({x + offset, RunnerPosition().y + PROBE_RISE}, -UP, PROBE_LENGTH,
                                                layers);
}

void RunningObjectsManager::DistanceUpdated(int distance) {
  if (!specialObjects.empty()) {
    for (auto& object : specialObjects) FreeIfPassed(object);
    // References emptied by `FreeIfPassed` go, and the next threshold is picked only when the last
    // figure has gone.
    std::erase(specialObjects, engine::Ref<engine::SceneObject>());
    if (specialObjects.empty()) PickInstantiationDistance();
  } else if (distance >= instantiationDistance) {
    Draw(mission->RunningObjectChance()) ? Spawn() : PickInstantiationDistance();
  }
}

void RunningObjectsManager::Spawn() {
  for (int i = 0; i < mission->RunningObjectCount(); ++i) {
    const auto floor =
        ProbeAhead(mission->RunningObjectOffset() * static_cast<float>(i), engine::LayersNamed({"Floor"}));
    // A figure over a gap is left out. If all are, the list stays empty and the threshold stands,
    // so the next report draws again.
    if (!floor) continue;
    engine::SceneObject& object = Take(mission->RunningObjectNameHash());
    specialObjects.emplace_back(&object);
    object.Require<RunningObjectTranslationController>().Setup(
        floor->point.x, floor->point.y + DROP_HEIGHT, playerCharacterController->ActualSpeed() * RUNNING_SPEED_FACTOR);
  }
}

void LegendaryDispatchersManager::DistanceUpdated(int distance) {
  if (dispatcher) {
    if (FreeIfPassed(dispatcher)) PickInstantiationDistance();
  } else if (distance >= instantiationDistance) {
    Draw(mission->LegendaryDispatcherChance()) ? Spawn() : PickInstantiationDistance();
  }
}

void LegendaryDispatchersManager::PickReallyCloseInstantiationDistance() {
  instantiationDistance += RETRY_GAP;
}

void LegendaryDispatchersManager::Spawn() {
  // Obstacles are in the mask so that the ray stops at one lying on the floor, which the layer
  // test then refuses.
  const auto ground = ProbeAhead(0, engine::LayersNamed({"Floor", "Obstacle", "SolidObstacle"}));
  const bool suitable = ground && ground->collider->Object().GetLayer() == engine::LayerNamed("Floor") &&
                        engine::AngleBetween(ground->normal, UP) < MAX_DISPATCHER_SLOPE;
  // A bad spot costs 12 metres, not 180 or more; the chance is drawn again there.
  if (!suitable) return PickReallyCloseInstantiationDistance();
  dispatcher = &Take(mission->LegendaryDispatcherNameHash());
  dispatcher->GetTransform().SetPosition({ground->point, 0});
  dispatcher->GetTransform().SetRotation(ground->normal.Angle() - UP.Angle());
}

}  // namespace TarvelonRunner
