#pragma once

#include <vector>

#include "foundation/sound/sound.h"

namespace TarvelonRunner {

/// What an obstacle does as the runner comes near. Chunks are laid far ahead: a charger that set off at once would
/// arrive among other hazards, and every saw on the track would be heard.
class ObstacleProximity : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void SetAwake(bool value);
  void UpdateHum(float gap);

  /// Along the track, in units.
  float distance = 0;
  /// Disabled until the runner is that near.
  std::vector<engine::Ref<engine::Component>> sleepers;
  /// One of them is played then.
  SoundClips wakeClips;
  /// A loop that swells from there on, and fades behind the runner.
  engine::Ref<engine::AudioSource> hum;

  bool awake = false;
};

}  // namespace TarvelonRunner
