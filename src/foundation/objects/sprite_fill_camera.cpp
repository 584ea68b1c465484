/*
 * Scales and places a sprite so that it covers the camera's view at a set depth. The first fill
 * comes at start, and later frames fill again only when the aspect differs from the one last used.
 */
#include "foundation/objects/sprite_fill_camera.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

using engine::Vec2;

void SpriteFillCamera::Describe(engine::Fields& fields) {
  fields.Add("camera", camera);
  fields.Add("z", z);
  fields.Add("viewportMargins", viewportMargins);
}

void SpriteFillCamera::OnStart() {
  // A camera given by content wins over the main one.
  if (!camera) camera = engine::Camera::Main();
  Fill();
}

void SpriteFillCamera::OnLateFrame() {
  if (camera && camera->Aspect() != filledAspect) Fill();
}

void SpriteFillCamera::Fill() {
  filledAspect = camera->Aspect();
  const engine::Vec3 eye = camera->GetTransform().Position();
  const Vec2 view = camera->DrawnView().HalfSize(eye.z + z) * 2;
  const engine::Rect own = Object().Require<engine::SpriteRenderer>().LocalRect();
  // A view 20 wide over a sprite 5 wide gives a scale of 4, which a margin of 0.1 raises to 4.4
  // below.
  const Vec2 scale{view.x / own.width, view.y / own.height};

  GetTransform().SetLocalRotation(0);
  GetTransform().SetPosition({eye.XY() - own.Center() * scale, eye.z + z});
  GetTransform().SetLocalScale(scale * (Vec2{1, 1} + viewportMargins));
}

}  // namespace TarvelonRunner
