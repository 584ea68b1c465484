/*
 * Holds two solver bodies together with a revolute joint that is replaced whenever its setup
 * changes. Enabling, connecting and setting limits only queue the component; Physics::Sync calls
 * its Sync after those of bodies and colliders. `restAngle` outlives each replacement, so limits
 * keep counting from the same zero.
 */
#include "engine/physics/hinge_joint.h"

#include <utility>

#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/physics/solver.h"
#include "engine/scene/fields.h"

namespace engine {

void HingeJoint::Describe(Fields& fields) {
  fields.Require("connectedBody", connectedBody);
  fields.Add("connectedAnchor", connectedAnchor);
  fields.Add("limits", limits);
}

void HingeJoint::OnEnable() {
  Use<Physics>().changedJoints.push_back(this);
}

void HingeJoint::Connect(Body& other, Vec2 anchor) {
  connectedBody = &other;
  connectedAnchor = anchor;
  // Taken now, not in Sync, as the two may turn before then.
  restAngle = GetTransform().Rotation() - other.GetTransform().Rotation();
  Use<Physics>().changedJoints.push_back(this);
}

void HingeJoint::SetLimits(std::optional<Vec2> degrees) {
  limits = degrees;
  Use<Physics>().changedJoints.push_back(this);
}

void HingeJoint::Sync() {
  Release();
  const Body* own = Object().GetComponent<Body>();
  if (!IsRunning() || !own || !own->solverBody || !connectedBody || !connectedBody->solverBody) return;

  b2RevoluteJointDef definition;
  definition.bodyA = connectedBody->solverBody;
  definition.bodyB = own->solverBody;
  // Solver bodies are unscaled, so the anchor carries the scale. The other anchor stays at zero,
  // the own body's origin.
  definition.localAnchorA = ToSolver(connectedAnchor * connectedBody->GetTransform().Scale());
  const float angle = (definition.bodyB->GetAngle() - definition.bodyA->GetAngle()) * RAD_TO_DEG;
  if (!restAngle) restAngle = angle;
  // Solver angles may run past full turns. At an angle of 370 with a rest of 5, the difference of
  // -365 wraps to -5 and the reference becomes 365, so the joint reads 5 and not 365.
  definition.referenceAngle = (angle + WrapAngle(*restAngle - angle)) * DEG_TO_RAD;
  if (limits) {
    definition.enableLimit = true;
    definition.lowerAngle = std::min(limits->x, limits->y) * DEG_TO_RAD;
    definition.upperAngle = std::max(limits->x, limits->y) * DEG_TO_RAD;
  }
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint = Use<Physics>().world->CreateJoint(&definition);
}

void HingeJoint::Release() {
  if (joint) Use<Physics>().world->DestroyJoint(std::exchange(joint, nullptr));
}

}  // namespace engine
