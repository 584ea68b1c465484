#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace TarvelonRunner {

/// Stretches its sprite over a camera's whole view, and again whenever the window changes shape.
class SpriteFillCamera : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  /// Not at creation: the main camera is known only once it is enabled.
  void OnStart() override;
  void OnLateFrame() override;

 private:
  void Fill();

  engine::Ref<engine::Camera> camera;
  /// The distance in front of the camera.
  float z = 1;
  /// Extra size, as a part of the view.
  engine::Vec2 viewportMargins;

  float filledAspect = 0;
};

}  // namespace TarvelonRunner
