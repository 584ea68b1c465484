/*
 * Holds the settings of one character's mission as values behind const accessors. The object is
 * built from a character's handle, and its type decides which events of a run count.
 * `CharactersMissionsManagers` keeps a pointer to the running character's mission and compares its
 * type, obstacle names and event name with what happens in the run. The user interface asks it
 * only whether there is a mission, by testing for `NONE`. Three of the names stay private and are
 * handed out as hashes, while the others are returned as they are stored.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/sound/sound.h"
#include "foundation/utils/collections.h"

namespace TarvelonRunner {

// Each value other than `NONE` pairs with one or more kinds of event in
// `CharactersMissionsManagers`. The four obstacle types also need the obstacle's name to match,
// and `ANIMATION_EVENT` needs the event's name to match. The other types count on the type alone.
// No event asks for `NONE`, so such a mission never advances.
enum class CharacterMissionType {
  NONE,
  FLYING_OBJECT,
  RUNNING_OBJECT,
  SPECIAL_COIN,
  AVOID_OBSTACLE,
  DEACTIVATE_OBSTACLE,
  COLLIDE_OBSTACLE,
  WALK_ON_OBSTACLE,
  ANIMATION_EVENT,
  LEGENDARY
};

// The names are separated by spaces and stand in the order of the enumerators, so a new type has
// to be added at the same place in both. The parameter has no name because its value is not used:
// it only selects this overload for the enum.
constexpr std::string_view EnumNames(CharacterMissionType) {
  return "NONE FLYING_OBJECT RUNNING_OBJECT SPECIAL_COIN AVOID_OBSTACLE DEACTIVATE_OBSTACLE COLLIDE_OBSTACLE "
         "WALK_ON_OBSTACLE ANIMATION_EVENT LEGENDARY";
}

/// What a character's own mission counts, and what the world places and plays for it. The missions are content, in
/// "characters/missions". What a mission does not set is empty or 0. "By skin" means by the hash of the environment's
/// handle, and "by obstacle" by the hash of the obstacle's name.
class CharacterMission {
 public:
  using Names = std::vector<std::string>;

  /// Of the type NONE for a handle without a mission.
  explicit CharacterMission(const std::string& handler);

  CharacterMissionType Type() const { return type; }
  float LegendaryDispatcherChance() const { return legendaryDispatcherChance; }
  // This is 0 when no dispatcher is named, so test for 0 before comparing it with the hash of a
  // real object. The same holds for the other two name hashes.
  int LegendaryDispatcherNameHash() const { return legendaryDispatcherNameHash; }
  // Like the other accessors of lists, strings and maps, this returns a reference into the
  // mission, which is valid only as long as the mission itself lives.
  const Names& FlyingObjectSkins() const { return flyingObjectSkins; }
  float FlyingObjectChance() const { return flyingObjectChance; }
  float RunningObjectChance() const { return runningObjectChance; }
  int RunningObjectNameHash() const { return runningObjectNameHash; }
  const Names& RunningObjectIdleAnimationNames() const { return runningObjectIdleAnimationNames; }
  const Names& RunningObjectSkinNames() const { return runningObjectSkinNames; }
  int RunningObjectActiveAnimationTrackIndex() const { return runningObjectActiveAnimationTrackIndex; }
  const std::string& RunningObjectActiveAnimationName() const { return runningObjectActiveAnimationName; }
  int RunningObjectCount() const { return runningObjectCount; }
  float RunningObjectOffset() const { return runningObjectOffset; }
  const std::string& SpecialCoinSkinName() const { return specialCoinSkinName; }
  float SpecialCoinChance() const { return specialCoinChance; }
  // When this is set it is the only obstacle that counts, and `ObstaclesNames` is not consulted.
  // The list matters only while this name is empty.
  const std::string& ObstacleName() const { return obstacleName; }
  const Names& ObstaclesNames() const { return obstaclesNamesHashes; }
  const std::string& ObstacleSkinName() const { return obstacleSkinName; }
  const std::string& ObstacleDeactivatorSkinName() const { return obstacleDeactivatorSkinName; }
  int SpecialObstacleNameHash() const { return specialObstacleNameHash; }
  float SpecialObstacleChance() const { return specialObstacleChance; }
  const std::string& CharacterAnimationName() const { return characterAnimationName; }
  int ObstacleAnimationTrackIndex() const { return obstacleAnimationTrackIndex; }
  const std::string& ObstacleAnimationName() const { return obstacleAnimationName; }
  const HashedMap<std::string>& ObstacleAnimationNameBySkin() const { return obstacleAnimationNameBySkin; }
  const Names& ObstacleAnimationsNames() const { return obstacleAnimationsNames; }
  const HashedMap<Names>& ObstacleAnimationsNamesBySkin() const { return obstacleAnimationsNamesBySkin; }
  const HashedMap<std::string>& ObstacleAnimationNameByObstacle() const { return obstacleAnimationNameByObstacle; }
  const HashedMap<HashedMap<std::string>>& ObstacleAnimationNameBySkinByObstacle() const {
    return obstacleAnimationNameBySkinByObstacle;
  }
  const HashedMap<Names>& ObstacleAnimationsNamesByObstacle() const { return obstacleAnimationsNamesByObstacle; }
  const HashedMap<HashedMap<Names>>& ObstacleAnimationsNamesBySkinByObstacle() const {
    return obstacleAnimationsNamesBySkinByObstacle;
  }
  // Compared in full with the name of the event that the character's animation raises, so case and
  // spelling must agree.
  const std::string& AnimationEventName() const { return animationEventName; }
  /// Heard at each step, in place of the sound that any mission makes.
  const SoundClips& StepSounds() const { return stepSounds; }

 private:
  // An empty name gives 0 instead of the hash of an empty string. That equals the default of the
  // hash fields, so a name that is not set looks the same either way.
  static int HashOf(const std::string& name) { return name.empty() ? 0 : engine::Hash(name); }
  void Describe(engine::Fields& fields);

  CharacterMissionType type = CharacterMissionType::NONE;
  float legendaryDispatcherChance = 0;
  // Has no accessor, like `runningObjectName` and `specialObstacleName`: callers get the hash, so
  // the name and its hash must be kept in step inside this class.
  std::string legendaryDispatcherName;
  int legendaryDispatcherNameHash = 0;
  Names flyingObjectSkins;
  float flyingObjectChance = 0;
  float runningObjectChance = 0;
  std::string runningObjectName;
  int runningObjectNameHash = 0;
  Names runningObjectIdleAnimationNames;
  Names runningObjectSkinNames;
  int runningObjectActiveAnimationTrackIndex = 0;
  std::string runningObjectActiveAnimationName;
  // The exception among the numbers: a mission that does not set it has one object, not 0.
  int runningObjectCount = 1;
  float runningObjectOffset = 0;
  std::string specialCoinSkinName;
  float specialCoinChance = 0;
  std::string obstacleName;
  /// Names, though it says hashes: it is matched against the names that obstacles report.
  Names obstaclesNamesHashes;
  std::string obstacleSkinName;
  std::string obstacleDeactivatorSkinName;
  std::string specialObstacleName;
  int specialObstacleNameHash = 0;
  float specialObstacleChance = 0;
  std::string characterAnimationName;
  int obstacleAnimationTrackIndex = 0;
  // The first of eight fields that hold one name or a list, either plain or keyed by skin, by
  // obstacle or by both. The accessors return each as it stands and do not fall back from one to
  // another, so the caller has to check which are filled.
  std::string obstacleAnimationName;
  HashedMap<std::string> obstacleAnimationNameBySkin;
  Names obstacleAnimationsNames;
  HashedMap<Names> obstacleAnimationsNamesBySkin;
  HashedMap<std::string> obstacleAnimationNameByObstacle;
  HashedMap<HashedMap<std::string>> obstacleAnimationNameBySkinByObstacle;
  HashedMap<Names> obstacleAnimationsNamesByObstacle;
  HashedMap<HashedMap<Names>> obstacleAnimationsNamesBySkinByObstacle;
  std::string animationEventName;
  // Left empty by a mission without sounds of its own, in which case `CharactersMissionsManagers`
  // picks from its shared clips.
  SoundClips stepSounds;
};

}  // namespace TarvelonRunner
