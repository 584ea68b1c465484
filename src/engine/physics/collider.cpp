/*
 * Keeps a collider's fixtures in the solver in step with its object. Changes only queue the
 * collider; Physics::Sync later calls its Sync, which rebuilds the shapes if they changed relative
 * to the body and refilters them if the layer did. Build, supplied by each kind of collider, hands
 * its convex pieces to AddShape. They go on the nearest running Body, or on a static solver body
 * that the collider creates and destroys itself.
 */
#include "engine/physics/collider.h"

#include <utility>

#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/physics/solver.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

bool NearlyEqual(const Affine& a, const Affine& b) {
  const auto apart = [](Vec2 p, Vec2 q) { return (p - q).LengthSquared(); };
  return apart(a.xAxis, b.xAxis) + apart(a.yAxis, b.yAxis) + apart(a.origin, b.origin) < 1e-8f;
}

// A Body that is not running is passed over and the search goes on with the parents; null means
// that the collider stands alone.
Body* FindBody(const SceneObject& object) {
  Body* body = object.GetComponent<Body>();
  if (body && body->IsRunning()) return body;
  return object.Parent() ? FindBody(*object.Parent()) : nullptr;
}

}  // namespace

void PhysicsMaterial::Describe(Fields& fields) {
  fields.Add("friction", friction);
  fields.Add("bounciness", bounciness);
}

void Collider::Describe(Fields& fields) {
  fields.Add("offset", offset);
  fields.Add("trigger", trigger);
  fields.Add("density", density);
  fields.Add("material", material);
}

void Collider::OnEnable() {
  Use<Physics>().colliders.Add(this);
  GetTransform().AddWatcher(this);
  Reshape();
}

void Collider::OnDisable() {
  Use<Physics>().colliders.Remove(this);
  GetTransform().RemoveWatcher(this);
  Release();
}

void Collider::SetTrigger(bool value) {
  if (std::exchange(trigger, value) != value) Reshape();
}

void Collider::SetOffset(Vec2 value) {
  offset = value;
  Reshape();
}

void Collider::SetDensity(float value) {
  density = value;
  Reshape();
}

void Collider::SetMaterial(PhysicsMaterial value) {
  material = value;
  Reshape();
}

Rect Collider::Bounds() const {
  return (GetTransform().Matrix() * Affine{.origin = offset}).Bounds(LocalBounds());
}

void Collider::Reshape() {
  needsShape = true;
  OnTransformChanged();
}

void Collider::OnTransformChanged() {
  // `queued` keeps the collider from being listed twice before its next Sync. One that is not
  // running can be left out, as OnEnable asks for a new shape anyway.
  if (IsRunning() && !std::exchange(queued, true)) Use<Physics>().changedColliders.push_back(this);
}

Affine Collider::ShapeToBody() const {
  // Through local poses only: world positions far out are too coarse to subtract.
  const SceneObject* top = body ? &body->Object() : &Object();
  Affine toTop{.origin = offset};
  for (const SceneObject* object = &Object(); object != top; object = object->Parent()) {
    const Transform& pose = object->GetTransform();
    toTop = Affine::From(pose.LocalPosition().XY(), pose.LocalRotation(), pose.LocalScale()) * toTop;
  }
  // Solver bodies have no scale, so the body's goes into the shape. Without rotation, an offset of
  // 1 on a child at 2 with scale 2 lands at 2 + 2 * 1 = 4, and at 12 on a body scaled by 3.
  return Affine::From({}, 0, top->GetTransform().Scale()) * toTop;
}

void Collider::Sync() {
  queued = false;
  if (!IsRunning()) return;
  Physics& physics = Use<Physics>();
  const Vec2 position = GetTransform().Position().XY();

  // The flag is tested first: after a change of parent the old body may no longer be above, and
  // ShapeToBody would not find it on its way up.
  const bool rebuild = std::exchange(needsShape, false) || !NearlyEqual(ShapeToBody(), built);
  if (rebuild) {
    Release();
    body = FindBody(Object());
    ownsBody = !body;
    const b2BodyDef staticBody;
    solverBody = body ? body->solverBody : physics.world->CreateBody(&staticBody);
  }
  if (ownsBody) solverBody->SetTransform(ToSolver(position - physics.origin), GetTransform().Rotation() * DEG_TO_RAD);
  if (rebuild) {
    Build(built = ShapeToBody());
    if (body) body->UpdateMass();
    solverBody->SetAwake(true);
  }
  if (layer == Object().GetLayer()) return;
  layer = Object().GetLayer();
  Refilter();
}

void Collider::AddShape(const b2Shape& shape) {
  b2FixtureDef definition;
  definition.shape = &shape;
  definition.density = trigger ? 0 : density;
  definition.friction = material.friction;
  definition.restitution = material.bounciness;
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // The solver clones the shape, so the caller's may be a local variable.
  fixtures.push_back(solverBody->CreateFixture(&definition));
}

void Collider::Refilter() {
  for (b2Fixture* fixture : fixtures) fixture->Refilter();
  if (!solverBody) return;
  solverBody->SetAwake(true);
  for (b2ContactEdge* edge = solverBody->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

void Collider::Release() {
  if (!solverBody) return;
  if (body && body->parked) body->Unpark();
  if (ownsBody) {
    // This destroys the fixtures too. On a shared body they go one by one, and its mass is worked
    // out again.
    Use<Physics>().world->DestroyBody(solverBody);
  } else {
    for (b2Fixture* fixture : fixtures) solverBody->DestroyFixture(fixture);
    body->UpdateMass();
  }
  fixtures.clear();
  solverBody = nullptr;
  body = nullptr;
}

}  // namespace engine
