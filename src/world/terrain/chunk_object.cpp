/*
 * Fills a spawn point with one pooled object and later gives it back. Creation ties the point to
 * its parent layer, turns pool names into keys and sets the point on the ground. Setup then
 * refreshes sorting and colour from the layer, lets ChoosePool pick a key and has Place fetch,
 * pose and dress the instance. FreeInstance must come before the next Setup, or the old instance
 * stays beside the new one.
 */
#include "world/terrain/chunk_object.h"

#include <algorithm>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/render/path_terrain.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "meta/missions/characters_missions_managers.h"
#include "world/collectibles/coin_controller.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/scenery/ornament_controller.h"

namespace TarvelonRunner {
namespace {

using engine::Hash;
using engine::Random;
using engine::SceneObject;

bool Draw(float chance) {
  return Random().Value() <= chance;
}

// Null both when there is no missions manager and when it has no current mission, so callers need
// only one check.
const CharacterMission* CurrentMission() {
  return Tarvelon::CharactersMissions() ? Tarvelon::CharactersMissions()->Current() : nullptr;
}

}  // namespace

void ChunkObject::Describe(engine::Fields& fields) {
  fields.Add("objects", objects);
  fields.Add("rareObjects", rareObjects);
  fields.Add("legendaryObjects", legendaryObjects);
  fields.Add("specialObjects", specialObjects);
  fields.Add("onGround", onGround);
  fields.Add("parallax", parallax);
  fields.Add("z", z);
  fields.Add("sort", sort);
  fields.Add("customOrder", customOrder);
  fields.Add("sortingOrder", sortingOrder);
  fields.Add("customLayer", customLayer);
  fields.Add("sortingLayerName", sortingLayerName);
  fields.Add("tint", tint);
  fields.Add("customTint", customTint);
  fields.Add("tintColor", tintColor);
}

void ChunkObject::Validate(engine::ContentCheck& check) {
  const auto requirePools = [&](std::string_view field, const std::vector<std::string>& names) {
    for (const std::string& name : names) check.Require(field, "pool", name);
  };
  requirePools("objects", objects);
  requirePools("rareObjects", rareObjects);
  requirePools("legendaryObjects", legendaryObjects);
  requirePools("specialObjects", specialObjects);
  // OnCreate requires this parent, so a misplaced point is reported here, before it is ever
  // created in a run.
  if (!Object().Parent() || !Object().Parent()->GetComponent<engine::PathTerrain>()) {
    check.Fail("objects", "a spawn point must be a child of a layer of ground");
  }
}

void ChunkObject::OnCreate() {
  terrain = &Object().Parent()->Require<engine::PathTerrain>();
  // Clears whatever was authored beneath the point, since FreeInstance later treats every child as
  // something that was placed.
  for (int i = 0; i < Object().ChildCount(); ++i) Object().Child(i).Destroy();
  const auto keys = [](const std::vector<std::string>& names) {
    std::vector<int> hashes(names.size());
    std::ranges::transform(names, hashes.begin(), Hash);
    return hashes;
  };
  // Each key keeps its place and its repeats, so that a name listed twice among three still has
  // two chances in three.
  objectsHashes = keys(objects);
  rareObjectsHashes = keys(rareObjects);
  legendaryObjectsHashes = keys(legendaryObjects);
  specialObjectsHashes = keys(specialObjects);
  if (!onGround) return;
  const engine::Vec2 place = GetTransform().LocalPosition().XY();
  // A point at y 0.5 over a surface at 2 ends up at 2.5; where the layer has no surface, y stays
  // as it is. This is done once, at creation, because doing it again would add the height a second
  // time.
  GetTransform().SetLocalPosition(place + engine::Vec2{0, terrain->HeightAt(place.x).value_or(0)});
}

void ChunkObject::Setup() {
  // Read again at every setup, because the chunk's visuals may have changed since the last one.
  if (!customOrder) sortingOrder = terrain->sortingOrder;
  if (!customLayer) sortingLayerName = terrain->sortingLayer;
  if (!customTint) tintColor = terrain->color;
  if (tintColor == engine::Color()) tint = false;
  if (const std::optional<int> pool = ChoosePool()) Place(*pool);
}

std::vector<std::string> ChunkObject::Candidates() const {
  std::vector<std::string> all;
  for (const auto* list : {&objects, &rareObjects, &legendaryObjects, &specialObjects}) {
    for (const std::string& name : *list) {
      // Keeps the first mention: common rock and log with rare log and gem give rock, log, gem.
      if (std::ranges::count(all, name) == 0) all.push_back(name);
    }
  }
  return all;
}

SceneObject* ChunkObject::Place(int pool) {
  SceneObject* instance = Tarvelon::Pools()->GetInstance(pool);
  if (!instance) return nullptr;

  instance->SetParent(&Object(), engine::Keep::LocalPose);
  engine::Transform& placed = instance->GetTransform();
  // A pooled instance may still carry the pose of its last use, so position, rotation and scale
  // are all reset.
  placed.SetLocalPosition({0, 0, parallax ? z : 0});
  placed.SetLocalRotation(0);
  placed.SetLocalScale(1);
  UpdateRenderers(*instance);
  Dress(*instance);
  return instance;
}

// Tries the lists in order: legendary, rare, the mission's special obstacle, then common. Each has
// its own draw, made only if those before it gave nothing. With chances of 0.01 and 0.1 and no
// special obstacle, a common object comes in 0.99 * 0.9, or about 89 of 100 cases.
std::optional<int> ChunkObject::ChoosePool() const {
  // Until the running tutorial is done, legendary and rare objects are left out altogether.
  if (Tarvelon::Player()->RunningTutorialDone()) {
    const Game& game = *Tarvelon::Game();
    // In a cave the legendary choice is dropped, but the rare, special and common ones still get
    // their turn.
    if (!legendaryObjectsHashes.empty() && Draw(game.LegendaryObjectsChance()) && !Tarvelon::Session()->caveLoaded) {
      return Random().Pick(legendaryObjectsHashes);
    }
    if (!rareObjectsHashes.empty() && Draw(game.RareObjectsChance())) return Random().Pick(rareObjectsHashes);
  }
  if (const CharacterMission* mission = CurrentMission(); mission && mission->SpecialObstacleChance() > 0) {
    const int special = mission->SpecialObstacleNameHash();
    // The mission's obstacle appears only at points that list it, and no draw is spent at the
    // others.
    if (std::ranges::count(specialObjectsHashes, special) > 0 && Draw(mission->SpecialObstacleChance())) return special;
  }
  if (objectsHashes.empty()) return std::nullopt;
  return Random().Pick(objectsHashes);
}

void ChunkObject::Dress(SceneObject& instance) const {
  const std::string& environment = Tarvelon::Session()->Environment()->Handler();
  // Only the first controller found is set up, so an object with several of them is treated as an
  // ornament first, then as an obstacle.
  if (auto* ornament = instance.GetComponent<OrnamentController>()) {
    ornament->Setup(environment);
  } else if (auto* obstacle = instance.GetComponent<ObstacleController>()) {
    const CharacterMission* mission = CurrentMission();
    // The mission's skin replaces the environment's only on the obstacle that the mission names,
    // and only if it has a skin; the test compares the instance's object name.
    const bool isTarget = mission && !mission->ObstacleSkinName().empty() && mission->ObstacleName() == instance.name;
    obstacle->Setup(isTarget ? mission->ObstacleSkinName() : environment);
  } else if (auto* coin = instance.GetComponent<CoinController>()) {
    coin->Setup();
  }
}

void ChunkObject::UpdateRenderers(SceneObject& object) const {
  if (!sort && !tint) return;
  // Visits the whole tree, so nested renderers follow the layer too. Sorting and tint are
  // independent, and parts without a renderer are passed over.
  object.ForEachInTree([&](SceneObject& part) {
    auto* renderer = part.GetComponent<engine::Renderer>();
    if (renderer && sort) {
      renderer->sortingOrder = sortingOrder;
      renderer->sortingLayer = sortingLayerName;
    }
    if (renderer && tint) renderer->tint = tintColor;
  });
}

void ChunkObject::FreeInstance() {
  // Goes backwards because a child that is given back may leave the list, which would shift the
  // ones after it.
  for (int i = Object().ChildCount() - 1; i >= 0; --i) {
    SceneObject& child = Object().Child(i);
    // A child that the pools do not take back is destroyed, so that the point ends up empty either
    // way.
    if (!Tarvelon::Pools()->FreeInstance(child)) child.Destroy();
  }
}

}  // namespace TarvelonRunner
