/*
 * Tries the mission's animation fields in a fixed order, and the first that is not empty supplies
 * the answer. The obstacle that the mission names singly uses one group of fields, and those in
 * its list of names use another. The Choose overloads reduce a name, a list or a nested table to
 * one string.
 */
#include "runner/links/mission_animation.h"

#include <algorithm>
#include <optional>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "meta/missions/character_mission.h"

namespace TarvelonRunner {
namespace {

std::string Choose(const std::string& name) {
  return name;
}

std::string Choose(const CharacterMission::Names& names) {
  // The pick is random, so the same obstacle and mission can give different names from call to
  // call.
  return names.empty() ? "" : engine::Random().Pick(names);
}

/// Goes down through as many tables as there are keys.
template <class Table, class... Keys>
std::string Choose(const Table& table, int key, Keys... keys) {
  const auto entry = table.find(key);
  // A missing key at any level ends the search with an empty name.
  return entry == table.end() ? "" : Choose(entry->second, keys...);
}

}  // namespace

std::string ChooseMissionAnimation(const CharacterMission& mission, const std::string& obstacleName, int environment) {
  // The first field that the mission sets decides, even if it has nothing for this case.
  std::optional<std::string> choice;
  const auto consider = [&choice](const auto& field, auto... keys) {
    if (!choice && !field.empty()) choice = Choose(field, keys...);
  };
  // Without the test for empty, a nameless obstacle would match a mission that names none.
  if (!obstacleName.empty() && obstacleName == mission.ObstacleName()) {
    consider(mission.ObstacleAnimationName());
    consider(mission.ObstacleAnimationNameBySkin(), environment);
    consider(mission.ObstacleAnimationsNames());
    consider(mission.ObstacleAnimationsNamesBySkin(), environment);
  } else if (std::ranges::count(mission.ObstaclesNames(), obstacleName) > 0) {
    const int obstacle = engine::Hash(obstacleName);
    consider(mission.ObstacleAnimationNameByObstacle(), obstacle);
    consider(mission.ObstacleAnimationNameBySkinByObstacle(), obstacle, environment);
    consider(mission.ObstacleAnimationsNamesByObstacle(), obstacle);
    consider(mission.ObstacleAnimationsNamesBySkinByObstacle(), obstacle, environment);
  }
  return choice.value_or("");
}

}  // namespace TarvelonRunner
