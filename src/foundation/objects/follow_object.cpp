/*
 * Closes part of the distance to a target in each physics step and, if asked, takes over its
 * rotation. It is subscribed to those steps only while enabled.
 */
#include "foundation/objects/follow_object.h"

#include "engine/scene/fields.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"

namespace TarvelonRunner {
namespace {

// At full weight and with a target at rest, a gap of 8 becomes 2 after one step and 0.5 after two.
constexpr float CATCH_UP = 0.75f;  // of the way, in each step

}  // namespace

void FollowObject::Describe(engine::Fields& fields) {
  fields.Add("target", target);
  fields.Add("translate", translate);
  fields.Add("offset", offset);
  fields.Add("translationWeights", translationWeights);
  fields.Add("rotate", rotate);
}

void FollowObject::OnEnable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &FollowObject::Follow);
}

void FollowObject::OnDisable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Remove(this, &FollowObject::Follow);
}

void FollowObject::Follow() {
  if (!target) return;
  if (translate) {
    const engine::Vec3 position = GetTransform().Position();
    const engine::Vec3 way = target->Position() + offset - position;
    // A weight of 0 leaves its axis where it is; 0.5 covers 0.375 of the gap per step.
    const engine::Vec3 weighted{way.XY() * translationWeights.XY(), way.z * translationWeights.z};
    GetTransform().SetPosition(position + weighted * CATCH_UP);
  }
  if (rotate) GetTransform().SetRotation(target->Rotation());
}

}  // namespace TarvelonRunner
