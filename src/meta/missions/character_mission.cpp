/*
 * Loads the mission settings of one character from a data asset shared by all of them, where the
 * handler is the key. The constructor has Describe bind the members to their keys, reads the
 * character's entry into them, and then derives three hashes from the names it has read.
 */
#include "meta/missions/character_mission.h"

namespace TarvelonRunner {

CharacterMission::CharacterMission(const std::string& handler) {
  const std::string address = "characters/missions";
  const auto missions = engine::LoadAsset<engine::DataAsset>(address);
  // A handler without an entry is accepted: nothing is read or hashed, and the members keep their
  // initial values.
  if (const engine::Json* own = missions->data.Find(handler)) {
    engine::Fields fields;
    // Has to come before Read, which fills only what has been bound by then.
    Describe(fields);
    // The label joins address and handler, as in "characters/missions: " followed by the handler.
    engine::Within(address + ": " + handler, [&] { fields.Read(*own, engine::ReadContext()); });
    // The content names the pools; the world looks them up by hash.
    legendaryDispatcherNameHash = HashOf(legendaryDispatcherName);
    // Computed after Read, when the names are filled. The hashes are not tied to the names, so
    // changing a name later leaves its hash as it was.
    runningObjectNameHash = HashOf(runningObjectName);
    specialObstacleNameHash = HashOf(specialObstacleName);
  }
}

// The strings are the keys of the entry in the data, so renaming one here means renaming it there
// too. A new setting needs its own line, or it is never read.
void CharacterMission::Describe(engine::Fields& fields) {
  fields.Add("type", type);
  fields.Add("legendaryDispatcherChance", legendaryDispatcherChance);
  fields.Add("legendaryDispatcherName", legendaryDispatcherName);
  fields.Add("flyingObjectSkins", flyingObjectSkins);
  fields.Add("flyingObjectChance", flyingObjectChance);
  fields.Add("runningObjectChance", runningObjectChance);
  fields.Add("runningObjectName", runningObjectName);
  fields.Add("runningObjectIdleAnimationNames", runningObjectIdleAnimationNames);
  fields.Add("runningObjectSkinNames", runningObjectSkinNames);
  fields.Add("runningObjectActiveAnimationTrackIndex", runningObjectActiveAnimationTrackIndex);
  fields.Add("runningObjectActiveAnimationName", runningObjectActiveAnimationName);
  fields.Add("runningObjectCount", runningObjectCount);
  fields.Add("runningObjectOffset", runningObjectOffset);
  fields.Add("specialCoinSkinName", specialCoinSkinName);
  fields.Add("specialCoinChance", specialCoinChance);
  fields.Add("obstacleName", obstacleName);
  // The one binding whose key differs from its member. The constructor derives nothing from it,
  // unlike the three names that it hashes itself.
  fields.Add("obstaclesNames", obstaclesNamesHashes);
  fields.Add("obstacleSkinName", obstacleSkinName);
  fields.Add("obstacleDeactivatorSkinName", obstacleDeactivatorSkinName);
  fields.Add("specialObstacleName", specialObstacleName);
  fields.Add("specialObstacleChance", specialObstacleChance);
  fields.Add("characterAnimationName", characterAnimationName);
  fields.Add("obstacleAnimationTrackIndex", obstacleAnimationTrackIndex);
  fields.Add("obstacleAnimationName", obstacleAnimationName);
  fields.Add("obstacleAnimationNameBySkin", obstacleAnimationNameBySkin);
  fields.Add("obstacleAnimationsNames", obstacleAnimationsNames);
  fields.Add("obstacleAnimationsNamesBySkin", obstacleAnimationsNamesBySkin);
  fields.Add("obstacleAnimationNameByObstacle", obstacleAnimationNameByObstacle);
  fields.Add("obstacleAnimationNameBySkinByObstacle", obstacleAnimationNameBySkinByObstacle);
  fields.Add("obstacleAnimationsNamesByObstacle", obstacleAnimationsNamesByObstacle);
  fields.Add("obstacleAnimationsNamesBySkinByObstacle", obstacleAnimationsNamesBySkinByObstacle);
  fields.Add("animationEventName", animationEventName);
  fields.Add("stepSounds", stepSounds);
}

}  // namespace TarvelonRunner
