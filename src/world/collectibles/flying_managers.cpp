/*
 * Decides when the pig, the mission's flying object and the chest enter a run, and launches each
 * ahead of the runner. The first two pass their chance and a launching function to SendOneAtATime
 * on each distance update. The chest has its own rule: an activated threat may promise one and
 * sets the distance for it, and a later distance update sends it. The three share LaunchAheadOf,
 * which works out the starting point and the speed.
 */
#include "world/collectibles/flying_managers.h"

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "engine/ui/rect_transform.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "meta/missions/characters_missions_managers.h"
#include "online/backend.h"
#include "platform/stored_settings.h"
#include "runner/player/player_character_controller.h"
#include "world/collectibles/flying_chest_controller.h"
#include "world/collectibles/flying_special_object_controller.h"
#include "world/collectibles/pig_controller.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threat.h"

namespace TarvelonRunner {

namespace {

using Gap = DistanceSpawner::Gap;
constexpr Gap PIG_GAP{120, 900};
constexpr Gap SPECIAL_OBJECT_GAP{30, 60};
constexpr Gap CHEST_GAP{12, 90};
// The chance is the count of threats divided by this: 2 threats give 0.4, and 5 or more give a
// certain chest.
constexpr float THREATS_FOR_A_SURE_CHEST = 5;

// Relative to the runner.
constexpr engine::Vec2 LAUNCH_OFFSET{10, 20};
// A little faster than the runner, so it first draws ahead. At a runner's speed of 10 it starts at
// 10.1, and FlyingCollectible later slows it to about 6.06.
constexpr float LAUNCH_SPEED_FACTOR = 1.01f;

/// `more` is what the collectible's Setup takes after its place and speed.
template <class Collectible, class... More>
void LaunchAheadOf(const PlayerCharacterController& runner, engine::SceneObject& object, More&... more) {
  const engine::Vec2 from = runner.GetTransform().Position().XY() + LAUNCH_OFFSET;
  object.Require<Collectible>().Setup(from.x, from.y, runner.ActualSpeed() * LAUNCH_SPEED_FACTOR, more...);
}

}  // namespace

void FlyingObjectSender::OnCreate() {
  DistanceSpawner::OnCreate();
  PickInstantiationDistance();
}

void FlyingObjectSender::PickInstantiationDistance() {
  // Counted from the current distance, not from the start of the run.
  instantiationDistance = currentDistance + gap.Pick();
}

PigManager::PigManager() : FlyingObjectSender(PIG_GAP) {}

void PigManager::DistanceUpdated(int distance) {
  SendOneAtATime(distance, pig, nameHash, Tarvelon::Game()->RareObjectsChance(), [this](engine::SceneObject& object) {
    // The second runner is the extra argument for the pig's Setup; the first only gives the place
    // and speed.
    LaunchAheadOf<PigController>(*playerCharacterController, object, *playerCharacterController);
  });
}

FlyingSpecialObjectsManager::FlyingSpecialObjectsManager() : FlyingObjectSender(SPECIAL_OBJECT_GAP) {}

void FlyingSpecialObjectsManager::DistanceUpdated(int distance) {
  const CharactersMissionsManagers& missions = *Tarvelon::CharactersMissions();
  const CharacterMission* mission = missions.Current();
  if (!mission || mission->Type() != CharacterMissionType::FLYING_OBJECT) return;

  // The function captures locals by reference, so it must be run before this method returns.
  SendOneAtATime(distance, specialObject, objectNameHash, mission->FlyingObjectChance(),
                 [&](engine::SceneObject& object) {
                   const CharacterMission::Names& skins = mission->FlyingObjectSkins();
                   // Without this check an empty list would mean a remainder by zero below.
                   if (skins.empty()) throw std::logic_error("the mission has no flying objects");
                   // During the mission the skins come in order of progress: with 3 skins, a
                   // progress of 4 gives index 1. After it, any of them may come.
                   const std::string& skin =
                       missions.Completed() ? engine::Random().Pick(skins) : skins[missions.Progress() % skins.size()];
                   LaunchAheadOf<FlyingSpecialObjectController>(*playerCharacterController, object, skin,
                                                                *playerCharacterController);
                 });
}

void FlyingChestManager::Describe(engine::Fields& fields) {
  DistanceSpawner::Describe(fields);
  fields.Require("collectChestPosition", collectChestPosition);
  fields.Add("mustInstantiate", mustInstantiate);
}

void FlyingChestManager::OnCreate() {
  DistanceSpawner::OnCreate();
  terrainBuilder = &Object().Require<TerrainBuilder>();
}

void FlyingChestManager::OnEnable() {
  DistanceSpawner::OnEnable();
  terrainBuilder->threatActivationListeners.Add(this, &FlyingChestManager::ThreatActivated);
}

void FlyingChestManager::OnDisable() {
  DistanceSpawner::OnDisable();
  terrainBuilder->threatActivationListeners.RemoveAll(this);
}

void FlyingChestManager::ThreatActivated(Threat&) {
  // Counted before the early return, so threats met while a chest is out still count. The number
  // is stored, and a caught chest sets it back to 0.
  const int threats = engine::Use<platform::StoredSettings>().AddToCount(THREATS_COUNT_KEY);
  // Once a chest has been caught in this session no other is promised, nor while one is out.
  if (Tarvelon::Session()->isChestCollected || chest) return;

  // Opening the chest takes a video, so none is promised without one.
  mustInstantiate =
      Draw(static_cast<float>(threats) / THREATS_FOR_A_SURE_CHEST) && Tarvelon::Backend()->IsVideoAdLoaded();
  // Each threat that gets here draws afresh, replacing an earlier promise and its distance. At 200
  // the new distance lies from 212 to 289.
  chestInstantiationDistance = currentDistance + CHEST_GAP.Pick();
}

void FlyingChestManager::DistanceUpdated(int distance) {
  currentDistance = distance;
  if (chest) {
    // A missed chest goes back to its pool and clears the reference, which lets a later threat
    // promise another.
    FreeIfPassed(chest);
  } else if (mustInstantiate && distance >= chestInstantiationDistance) {
    // The promise is used up at launch, so a missed chest is not replaced until another draw
    // succeeds.
    mustInstantiate = false;
    chest = &Take(chestNameHash);
    LaunchAheadOf<FlyingChestController>(*playerCharacterController, *chest, *collectChestPosition);
  }
}

}  // namespace TarvelonRunner
