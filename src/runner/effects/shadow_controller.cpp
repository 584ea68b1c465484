#include "runner/effects/shadow_controller.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"

namespace TarvelonRunner {

void ShadowController::Describe(engine::Fields& fields) {
  fields.Add("followedCollider", followedCollider);
  fields.Require("maxDistance", maxDistance);
  fields.Require("maxScale", maxScale);
}

void ShadowController::OnCreate() {
  floorMask = engine::LayersNamed({"Floor"});
}

void ShadowController::OnEnable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &ShadowController::Step);
}

void ShadowController::OnDisable() {
  if (auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void ShadowController::Step() {
  if (!followedCollider) return;
  constexpr engine::Vec2 DOWN{0, -1};
  const engine::Vec2 origin = followedCollider->GetTransform().Position().XY() + followedCollider->Offset();
  const auto floor = engine::Use<engine::Physics>().Raycast(origin, DOWN, maxDistance, floorMask);
  const float height = floor && floor->distance > 0 ? floor->distance / maxDistance : 1;
  Object().Require<engine::SpriteRenderer>().color = engine::Color{}.WithAlpha(1 - height);
  // Out of reach of the floor it stays where it was, unseen, rather than showing up at the start of the track.
  if (!floor) return;

  const float angle = AngleBetween(DOWN, floor->normal);
  GetTransform().SetPosition({floor->point, 0});
  // The same turn as the last one, give or take whole circles, so that it is not drawn spinning in between.
  const float turn = engine::WrapAngle((floor->normal.x < 0 ? -angle : angle) - GetTransform().LocalRotation());
  GetTransform().SetLocalRotation(GetTransform().LocalRotation() + turn);
  GetTransform().SetLocalScale(engine::Lerp(1.0f, maxScale, height));
}

}  // namespace TarvelonRunner
