#pragma once

#include "engine/render/picture.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

/// A perspective camera that looks along z from its object. Of the enabled cameras, the one of the highest `priority`
/// is shown.
class Camera : public Component {
 public:
  static constexpr const char* MAIN_TAG = "MainCamera";

  /// The first enabled camera whose object has the tag "MainCamera", or null.
  static Camera* Main();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Width over height: the screen's, unless it has a picture size.
  float Aspect() const;
  /// x and y are 0 to 1 across the view; z is the distance in front of the camera.
  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 viewport) const;
  /// As it is drawn, between physics steps.
  View DrawnView() const;
  bool Shows(Layer layer) const;

  /// Draws what the camera sees now, without the interface. Throws when there is no graphics device.
  Picture TakePicture() const;

  float fieldOfView = 60;  // degrees, bottom to top
  /// A turn of a few degrees at most about the x axis (downwards) and the y axis (to the right).
  Vec2 tilt;
  Color background{0, 0, 0, 1};
  int priority = 0;
  std::vector<Layer> hiddenLayers;
  /// In pixels. A camera that has one only takes pictures, and is never shown.
  Vec2 pictureSize;

 private:
  View ViewFrom(Vec3 eye, float roll) const;
};

}  // namespace engine
