#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class Canvas;
class RawImage;
}  // namespace engine

namespace TarvelonRunner {

/// The last death's photo in the main menu. It is anchored at the canvas's lower right corner.
class PolaroidController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  /// Prints it in the middle of the screen, and then puts it in its place.
  void Animate(float delay);
  void Show(float delay);
  void Hide(float delay);

 private:
  void Pose(engine::Vec2 position, float rotation, engine::Vec2 scale);

  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::Canvas> canvas;
  engine::MixerGroup output;
  SoundClip clip;

  engine::Vec2 finalPosition, finalScale;
  float finalRotation = 0;
};

}  // namespace TarvelonRunner
