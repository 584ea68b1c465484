/*
 * The common part of spawners that act on the distance run. While enabled it listens to the
 * runner's whole-number distance and hands each update to the derived class's DistanceUpdated. The
 * derived class decides what to spawn and when, with the helpers here for taking from a pool,
 * drawing a chance and freeing what was passed.
 */
#include "world/collectibles/distance_spawner.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"

namespace TarvelonRunner {

namespace {

constexpr float LEFT_BEHIND = 15;  // world units

}  // namespace

void DistanceSpawner::Describe(engine::Fields& fields) {
  if (given == Given::RunnerObject) {
    fields.Require("characterGO", characterGO);
  } else {
    fields.Require("playerCharacterController", playerCharacterController);
  }
}

void DistanceSpawner::OnCreate() {
  // From here on both kinds of spawner hold the runner itself, so the helpers need not tell them
  // apart.
  if (given == Given::RunnerObject) playerCharacterController = &characterGO->Require<PlayerCharacterController>();
  playerGameplayStatus = &Object().Require<PlayerGameplayStatus>();
}

void DistanceSpawner::OnEnable() {
  ListenToDistance(true);
}

void DistanceSpawner::OnDisable() {
  ListenToDistance(false);
}

void DistanceSpawner::ListenToDistance(bool listen) {
  // Removing first keeps a repeated call from registering the spawner twice.
  playerGameplayStatus->intDistanceListeners.RemoveAll(this);
  if (listen) playerGameplayStatus->intDistanceListeners.Add(this, &DistanceSpawner::DistanceUpdated);
}

engine::SceneObject& DistanceSpawner::Take(int poolHash) {
  engine::SceneObject* taken = Tarvelon::Pools()->GetInstance(poolHash);
  if (!taken) throw std::logic_error("the pool to spawn from does not exist");
  return *taken;
}

int DistanceSpawner::Gap::Pick() const {
  return engine::Random().Range(min, max);
}

bool DistanceSpawner::Draw(float chance) {
  return engine::Random().Value() <= chance;
}

bool DistanceSpawner::FreeIfPassed(engine::Ref<engine::SceneObject>& spawned) const {
  // Only x counts. With the runner at 40, an object at 30 stays and one at 25 is freed. The
  // reference must not be null.
  if (RunnerPosition().x - spawned->GetTransform().Position().x < LEFT_BEHIND) return false;
  Tarvelon::Pools()->FreeInstance(*spawned);
  // The pool may hand the object out again, so the caller's reference is cleared with it.
  spawned = nullptr;
  return true;
}

engine::Vec2 DistanceSpawner::RunnerPosition() const {
  return playerCharacterController->GetTransform().Position().XY();
}

}  // namespace TarvelonRunner
