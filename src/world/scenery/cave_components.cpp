#include "world/scenery/cave_components.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "runner/camera/camera_setter.h"

namespace TarvelonRunner {

void ChangeCave::Describe(engine::Fields& fields) {
  fields.Require("back", back);
  fields.Require("front", front);
}

void ChangeCave::OnEnable() {
  back->color = front->color = Tarvelon::Session()->Environment()->CaveTint();
}

void CaveExitCollider::Describe(engine::Fields& fields) {
  fields.Require("cameraSetter", cameraSetter);
}

void CaveExitCollider::OnTriggerEnter(engine::Collider&) {
  cameraSetter->SetUltraCloseUp(false);
}

}  // namespace TarvelonRunner
