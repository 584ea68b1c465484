#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Fields;
}

namespace TarvelonRunner {

/// The terrain generator's tuning. Distances are in the generator's own measure.
struct TerrainInfo {
  float FrequencyInMeters() const { return frequencyInMeters; }
  float MaxDifficultyInMeters() const { return maxDifficultyInMeters; }
  float RestTimeInSeconds() const { return restTimeInSeconds; }
  float ThreatsFrequencyInMeters() const { return threatsFrequencyInMeters; }
  float ThreatsFrequencyInMetersRunner() const { return threatsFrequencyInMetersRunner; }
  float FirstThreatPositionInMeters() const { return firstThreatsPositionInMeters; }
  /// Where a run that viewers send threats into takes its first.
  float FirstViewerThreatPositionInMeters() const { return firstViewerThreatPositionInMeters; }
  float ChangeFrequencyInMeters() const { return changeFrequencyInMeters; }

  float frequencyInMeters = 0;
  float maxDifficultyInMeters = 0;
  float restTimeInSeconds = 0;
  float threatsFrequencyInMeters = 0;
  float threatsFrequencyInMetersRunner = 0;
  float firstThreatsPositionInMeters = 0;
  float firstViewerThreatPositionInMeters = 0;
  float changeFrequencyInMeters = 0;
  /// 0 to 1, by the name of a chunk's template.
  std::map<std::string, float> chunksDifficulty;
};

struct TerrainEnvironmentData {
  /// Title data writes colours as {"r", "g", "b", "a"}.
  struct Tint {
    void Describe(engine::Fields& fields);
    engine::Color color{0, 0, 0, 0};
  };

  void Describe(engine::Fields& fields);

  std::string name;
  Tint fogTint, mainLayerTint, caveLayerTint, parallaxLayerTint, caveTint;
};

/// The title key "environmentsData".
struct TerrainEnvironmentDataList {
  void Describe(engine::Fields& fields);
  std::vector<TerrainEnvironmentData> environments;
};

/// One world's name and tints.
class TerrainEnvironment {
 public:
  TerrainEnvironment(std::string handler, TerrainEnvironmentData data);

  /// The name in lower case.
  const std::string& Handler() const { return handler; }
  int HandlerHash() const { return handlerHash; }
  const std::string& Name() const { return data.name; }
  engine::Color FogTint() const { return data.fogTint.color; }
  engine::Color MainLayerTint() const { return data.mainLayerTint.color; }
  engine::Color CaveLayerTint() const { return data.caveLayerTint.color; }
  engine::Color ParallaxLayerTint() const { return data.parallaxLayerTint.color; }
  engine::Color CaveTint() const { return data.caveTint.color; }

 private:
  std::string handler;
  int handlerHash;
  TerrainEnvironmentData data;
};

}  // namespace TarvelonRunner
