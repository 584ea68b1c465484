/*
 * Keeps enabled cameras in the list that Graphics draws from, and turns a camera's transform into
 * a View for projecting points and for drawing. ViewFrom is the shared step: the viewport methods
 * give it the transform's position and rotation, DrawnView the drawn ones, so the two can differ
 * between physics steps.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"

namespace engine {

Camera* Camera::Main() {
  for (Camera* camera : Use<Graphics>().cameras) {
    if (camera->Object().tag == MAIN_TAG) return camera;
  }
  return nullptr;
}

void Camera::Describe(Fields& fields) {
  fields.Add("fieldOfView", fieldOfView);
  fields.Add("background", background);
  fields.Add("priority", priority);
  fields.Add("hiddenLayers", hiddenLayers);
  fields.Add("pictureSize", pictureSize);
}

void Camera::OnEnable() {
  Use<Graphics>().cameras.push_back(this);
}

void Camera::OnDisable() {
  std::erase(Use<Graphics>().cameras, this);
}

float Camera::Aspect() const {
  return pictureSize.y > 0 ? pictureSize.x / pictureSize.y : Use<Screen>().Aspect();
}

View Camera::ViewFrom(Vec3 eye, float roll) const {
  const float halfHeight = std::tan(fieldOfView / 2 * DEG_TO_RAD);
  // Tilt is an offset by small angles, not a true turn. At 60 degrees halfHeight is about 0.577,
  // so a tilt.x of 1 gives 0.0175 / 0.577, about 0.03; sideways it is also divided by the aspect.
  return {eye, roll, halfHeight, Aspect(), true, Vec2{-tilt.y / Aspect(), tilt.x} * (DEG_TO_RAD / halfHeight)};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const View view = ViewFrom(GetTransform().Position(), GetTransform().Rotation());
  return {view.ToViewport(world), world.z - view.eye.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  const View view = ViewFrom(GetTransform().Position(), GetTransform().Rotation());
  const float depth = view.eye.z + viewport.z;
  return {view.ToWorld(viewport.XY(), depth), depth};
}

View Camera::DrawnView() const {
  return ViewFrom(GetTransform().DrawnPosition(), GetTransform().DrawnMatrix().xAxis.Angle());
}

bool Camera::Shows(Layer layer) const {
  return std::ranges::find(hiddenLayers, layer) == hiddenLayers.end();
}

Picture Camera::TakePicture() const {
  return Use<Graphics>().Photograph(*this);
}

}  // namespace engine
