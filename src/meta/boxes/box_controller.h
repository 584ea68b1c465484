#pragma once

#include <string>

#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class SkeletonRenderer;
}

namespace TarvelonRunner {

class PlayFlow;

/// What the two boxes share: the flow sets one up closed, a tap has the flow open it, its animation calls for sounds
/// and for the reveal, and a second tap leaves.
class BoxController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Tap();

 protected:
  /// Plays the idle animation on each, and listens to the first.
  void Close(std::initializer_list<engine::SkeletonRenderer*> skeletons);
  void Open(std::initializer_list<engine::SkeletonRenderer*> skeletons, const std::string& suffix);
  void PlaySound(const SoundClip& clip) const;
  /// Until the box is set up again.
  void DisableSnd() { isSndBoxEnable = false; }

 private:
  virtual void AskToOpen(PlayFlow& flow) = 0;
  /// Once the box is open.
  virtual void Leave(PlayFlow& flow);
  virtual void Reveal() = 0;
  void HandleEvent(const std::string& name);

  std::string idleAnimation, openAnimation, loopOpenedAnimation;
  std::string particlesEvent;
  std::string sndEvent = "sndBox";
  engine::MixerGroup audioMixerGroup;
  SoundClips sndBox;
  /// The box arriving, about to burst, and bursting.
  SoundClip sndDrop, sndWindUp, sndOpen;

  bool isSndBoxEnable = true;
  bool opened = false;
};

}  // namespace TarvelonRunner
