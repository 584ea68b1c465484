#pragma once

#include <memory>
#include <string>

#include "engine/core/hash.h"

namespace engine {
class Fields;
}

namespace TarvelonRunner {

class CharacterMission;

/// A catalog item's custom data, completed from the item itself.
struct CharacterData {
  void Describe(engine::Fields& fields);

  std::string name;
  std::string description;
  int kind = 0;
  float strengthMultiplier = 0;
  float jumpMultiplier = 0;
  float speedMultiplier = 0;
  int minBuildRequired = 0;
};

/// One entry of the roster. The game names it by the hash of its handle; only the back end gets the handle itself.
class Character {
 public:
  /// Everyone's first character, and the one that stands in for any that is unknown.
  static constexpr int DEFAULT_HASH = engine::Hash("redhead");

  Character(std::string handler, CharacterData data);

  const std::string& Handler() const { return handler; }
  int HandlerHash() const { return handlerHash; }
  const std::string& Name() const { return data.name; }
  const std::string& Description() const { return data.description; }
  /// 0 common, 1 rare, 2 legendary, 3 special, -1 unknown.
  int Kind() const { return data.kind; }
  float StrengthMultiplier() const { return data.strengthMultiplier; }
  float JumpMultiplier() const { return data.jumpMultiplier; }
  float SpeedMultiplier() const { return data.speedMultiplier; }
  const CharacterMission& Mission() const { return *mission; }

 private:
  std::string handler;
  int handlerHash;
  CharacterData data;
  std::shared_ptr<const CharacterMission> mission;
};

}  // namespace TarvelonRunner
