#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Image;
struct Sprite;

/// Raises `onClick` when a finger is pressed and lifted on it, and looks pressed in between.
class Button : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnLateFrame() override;
  void OnDisable() override { Show(false); }
  void OnClick() override;

  BoundEvent onClick;

  /// What shows the button's state; the Image of its own object unless set.
  Ref<Image> image;
  /// Each may be null. Without a pressed sprite, the image takes `pressedTint`.
  Asset<Sprite> pressedSprite;
  Asset<Sprite> disabledSprite;
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};

  /// The label or icon, which moves by `pressOffset` as the button's face sinks.
  Ref<Transform> content;
  Vec2 pressOffset;

  Asset<AudioClip> clickSound;
  MixerGroup output;

 private:
  void Show(bool pressed);

  bool looksPressed = false;
};

}  // namespace engine
