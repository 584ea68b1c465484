#include "world/obstacles/running_behaviors.h"

#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/scene/fields.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"

namespace TarvelonRunner {
namespace {

/// Degrees off the ground's direction, which press a body running to the right onto it.
constexpr float LEAN = -5;
/// Every knight charges alike, which is why these are no fields of its template, unlike the boar's `speed`.
constexpr float KNIGHT_SPEED = 15;  // units a second, towards the runner
constexpr float KNIGHT_RAY_LENGTH = 3;

/// Along the ground, to the right.
engine::Vec2 Forward(engine::Vec2 groundNormal) {
  return {groundNormal.y, -groundNormal.x};
}

}  // namespace

void RunningBehavior::Describe(engine::Fields& fields) {
  fields.Require("footCollider", footCollider);
}

void RunningBehavior::OnCreate() {
  body = &Object().Require<engine::Body>();
  floorLayer = engine::LayerNamed("Floor");
}

void RunningBehavior::OnEnable() {
  floor = {};
  if (const auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.Add(this, &RunningBehavior::Move);
}

void RunningBehavior::OnDisable() {
  if (const auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.Remove(this, &RunningBehavior::Move);
  // Or it would slide off from its next place.
  body->SetVelocity({});
}

engine::Vec2 RunningBehavior::FootCenter() const {
  return body->Position() + footCollider->Offset();
}

void RunningDynamicBehavior::Describe(engine::Fields& fields) {
  RunningBehavior::Describe(fields);
  fields.Require("speed", speed);
}

void RunningDynamicBehavior::OnFrame() {
  floor.Touch(FootCenter(), footCollider->Radius(), floorLayer.Mask());
}

void RunningDynamicBehavior::Move() {
  if (floor.IsOnFloor()) body->SetVelocity(Forward(floor.GroundNormal()).Rotated(LEAN) * speed);
}

void RunningDynamicBehavior::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.other.Object().GetLayer() == floorLayer) return;
  engine::Use<engine::Physics>().IgnoreCollision(*footCollider, collision.other);
}

void RunningKnightBehavior::Move() {
  floor.LookDown(FootCenter(), KNIGHT_RAY_LENGTH, floorLayer.Mask());
  if (floor.IsOnFloor()) body->SetVelocity(-Forward(floor.GroundNormal()) * KNIGHT_SPEED);
}

}  // namespace TarvelonRunner
