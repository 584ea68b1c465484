#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class SkeletonRenderer;
struct Animation;
}  // namespace engine

namespace TarvelonRunner {

/// A panel whose fuse burns down: the offer of a revive, and the timer of the viewers' vote.
class AdrenalineController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnDestroy() override { StopBurning(); }

  void Show();
  /// Nothing more happens until the next `Show`.
  void Stop();

 private:
  void Completed(const engine::Animation& animation);
  void StopBurning();

  engine::Ref<engine::SkeletonRenderer> skeletonGraphic;
  float explotionTime = 10;  // seconds
  engine::MixerGroup audioMixerGroup;
  SoundClip sndExplotion, sndBurning;
  /// Raised when the explosion is over.
  engine::BoundEvent onTimeout;

  SoundId sndBurningIndex = NO_SOUND;
};

}  // namespace TarvelonRunner
