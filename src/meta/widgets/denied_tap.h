#pragma once

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class Button;
}

namespace TarvelonRunner {

/// Answers a tap on a button that takes none, so that the player knows it was heard: a sound, and a shake of the
/// button's object.
class DeniedTap : public engine::PointerHandler {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnPointerDown() override;
  void OnClick() override;

  /// The button of the same object unless set.
  engine::Ref<engine::Button> button;
  engine::Asset<engine::AudioClip> clip;
  engine::MixerGroup output;
  /// The shake: degrees each way, and seconds.
  float shakeDegrees = 6, shakeTime = 0.35f;

 private:
  /// Whether the button turned the press down; it may take taps again by the time the finger is lifted.
  bool denied = false;
  engine::Tween shake;
};

}  // namespace TarvelonRunner
