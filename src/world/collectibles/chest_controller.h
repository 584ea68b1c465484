#pragma once

#include <optional>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/math.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class SkeletonRenderer;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// The reward chest on the screen after a run, which three taps break open.
class ChestController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  /// Drops in a closed chest that holds so many coins.
  void Set(int reward);
  /// The third asks the flow to open it, through `onLastTap`.
  void Tap();
  /// Shows the reward, and hands back to the flow a little later, through `onOpened`.
  void Open();
  void LaunchParticles();

 private:
  engine::Routine GoToDead();
  void HandleAnimationEvent(const std::string& name);
  /// Plays the chest's reaction to that many taps, and then its idle loop for that state.
  void Animate(int taps);

  engine::Ref<engine::SkeletonRenderer> chestGO;
  engine::Ref<engine::SkeletonRenderer> hitEffect;
  engine::Ref<engine::CanvasGroup> textGroup;
  engine::Ref<engine::Text> text;
  float textIntroTime = 1;
  float textIntroTimeDelay = 1;
  engine::MixerGroup output;
  SoundClip deflatedClip;
  SoundClips openedClips;
  SoundClips tappedClips;
  engine::Ref<engine::ParticleSystem> particleOpen;
  engine::Ref<engine::Transform> particleOpenPosition;

  /// Known from the first `Set`.
  std::optional<engine::Vec2> textRestPosition;
  /// What the flow does on the third tap, and once the reward has been seen.
  engine::BoundEvent onLastTap, onOpened;
  int tapCount = 0;
  bool opened = false;
};

}  // namespace TarvelonRunner
