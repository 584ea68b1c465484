/*
 * Looks up what each mission names in the art and the other content, and reports each miss to the
 * ContentCheck instead of stopping at the first. CheckMissions walks the missions of one document,
 * and tables say which fields to look at and where their names must exist. Collect flattens
 * whatever shape a field has into a list of names, and CheckArt looks these up in skeletons.
 */
#include "pack/mission_check.h"

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/skeleton/skeleton_data.h"

namespace pack {
namespace {

using namespace engine;
using Names = std::vector<std::string>;

constexpr const char* MISSIONS = "characters/missions";
constexpr const char* PICTURE_SHEETS[] = {"items/ui", "items/gameplay", "tutorials/ui", "tutorials/gameplay"};
constexpr const char* POOL_FIELDS[] = {"obstacleName", "obstaclesNames", "specialObstacleName", "runningObjectName"};

/// A field whose names must be skins, or else animations, of a skeleton. "{}" stands for each of the mission's
/// obstacles.
struct ArtField {
  const char* field;
  const char* skeleton;
  bool isSkin;
};
constexpr ArtField ART_FIELDS[] = {
    {"specialCoinSkinName", "bonuses/coin", true},
    {"flyingObjectSkins", "missionobjects/winged-item", true},
    {"obstacleDeactivatorSkinName", "obstacles/obstacle-deactivator", true},
    {"obstacleSkinName", "obstacles/{}", true},
    {"obstacleAnimationName", "obstacles/{}", false},
    {"obstacleAnimationsNamesBySkinByObstacle", "obstacles/{}", false},
    {"characterAnimationName", "characters/rig/rig", false},
};

/// Every text in the value, however deep.
void Collect(const Json& value, Names& names) {
  // For an object only the values count: {"crate": {"red": "spin"}} gives "spin" and neither key.
  // A null gives nothing.
  if (value.IsString()) {
    names.push_back(value.AsString());
  } else if (value.IsObject()) {
    for (const Json::Member& member : value.Members()) Collect(member.value, names);
  } else if (!value.IsNull()) {
    for (const Json& item : value.Items()) Collect(item, names);
  }
}

Names NamesIn(const Json& mission, std::initializer_list<const char*> fields) {
  Names names;
  for (const char* field : fields) Collect(mission[field], names);
  return names;
}

// A name must be in the skeleton of each obstacle of the mission: with the obstacles "crate" and
// "barrel", the obstacleSkinName "red" is looked for in both "obstacles/crate" and
// "obstacles/barrel".
void CheckArt(const Json& mission, const ArtField& art, ContentCheck& check) {
  Names obstacles = NamesIn(mission, {"obstacleName", "obstaclesNames"});
  // One empty name keeps the inner loop running once, or skeletons without "{}" would go unchecked
  // in a mission without obstacles.
  if (obstacles.empty()) obstacles.emplace_back();
  for (const std::string& name : NamesIn(mission, {art.field})) {
    for (const std::string& obstacle : obstacles) {
      const std::string address = fmt::format(fmt::runtime(art.skeleton), obstacle);
      // A missing skeleton leaves `data` null and is reported like a missing skin or animation.
      const auto data = Use<Assets>().Has(address, SkeletonData::KIND) ? LoadAsset<SkeletonData>(address) : nullptr;
      if (data && (art.isSkin ? data->FindSkin(name) != nullptr : data->FindAnimation(name) != nullptr)) continue;
      check.Fail(art.field, fmt::format("{} has no {} \"{}\"", address, art.isSkin ? "skin" : "animation", name));
    }
  }
}

}  // namespace

void CheckMissions(ContentCheck& check) {
  if (!Use<Assets>().Has(MISSIONS, DataAsset::KIND)) return;
  const Asset<DataAsset> missions = LoadAsset<DataAsset>(MISSIONS);
  for (const auto& [handle, mission] : missions->data.Members()) {
    check.MoveTo(fmt::format("{}: {}", MISSIONS, handle));
    check.Declare("mission", handle);
    check.Require("album", "album place", handle);
    for (const char* sheet : PICTURE_SHEETS) {
      // For the handle "pond" and the first sheet this is
      // "characters/missions/items/ui/roster#pond": the drawing "pond" of the source "roster" in
      // that package.
      const std::string picture = fmt::format("{}/{}/roster#{}", MISSIONS, sheet, handle);
      if (!Use<Assets>().Has(picture, Sprite::KIND)) check.Fail("pictures", "there is no " + picture);
    }
    for (const char* field : POOL_FIELDS) {
      for (const std::string& pool : NamesIn(mission, {field})) check.Require(field, "pool", pool);
    }
    for (const ArtField& art : ART_FIELDS) CheckArt(mission, art, check);
  }
}

}  // namespace pack
