#include "engine/scene/transform.h"

#include "engine/scene/scene_object.h"

namespace engine {

Transform::Stepping Transform::stepping;

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = Object().Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

bool Transform::RecordsMotion() {
  // Placing something that appeared in this very step is no motion.
  if (!stepping.inStep || shownInStep == stepping.step) return false;
  if (movedInStep != stepping.step) {
    movedInStep = stepping.step;
    stepTravel = {};
    stepTurn = 0;
  }
  return true;
}

void Transform::SetLocalPosition(Vec3 value) {
  if (value == position) return;
  const Vec3 travel = value - position;
  if (travel.LengthSquared() > TELEPORT_DISTANCE * TELEPORT_DISTANCE) {
    SkipInterpolation();
  } else if (RecordsMotion()) {
    stepTravel += travel;
  }
  position = value;
  Invalidate();
}

void Transform::SetLocalRotation(float degrees) {
  if (degrees == rotation) return;
  if (RecordsMotion()) stepTurn = WrapAngle(stepTurn + degrees - rotation);
  rotation = degrees;
  Invalidate();
}

void Transform::SetLocalScale(Vec2 value) {
  if (value == scale) return;
  scale = value;
  Invalidate();
}

float Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  if (!parent) return rotation;
  // A mirrored parent turns its children the other way.
  return parent->Rotation() + (parent->Matrix().Determinant() < 0 ? -rotation : rotation);
}

void Transform::SetRotation(float degrees) {
  const Transform* parent = ParentTransform();
  if (!parent) return SetLocalRotation(degrees);
  const float relative = degrees - parent->Rotation();
  SetLocalRotation(parent->Matrix().Determinant() < 0 ? -relative : relative);
}

Vec2 Transform::Scale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Scale() * scale : scale;
}

void Transform::SetPosition(Vec3 value) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent ? Vec3{parent->ToLocal(value.XY()), value.z - parent->Position().z} : value);
}

void Transform::Invalidate() {
  ++stepping.revision;
  // Reading a pose refreshes its ancestors, so everything below a stale transform is stale already.
  if (stale) return;
  stale = true;
  ++poseChanges;
  for (TransformWatcher* watcher : watchers) watcher->OnTransformChanged();
  for (int i = 0; i < Object().ChildCount(); ++i) Object().Child(i).GetTransform().Invalidate();
}

void Transform::Recompute() const {
  matrix = Affine::From(position.XY(), rotation, scale);
  worldDepth = position.z;
  if (const Transform* parent = ParentTransform()) {
    matrix = parent->Matrix() * matrix;
    worldDepth += parent->worldDepth;
  }
  stale = false;
}

const Affine& Transform::DrawnMatrix() const {
  // Only a move starts motion in a step, and a move anywhere above reaches this pose's count of changes.
  if (drawnStill && drawnAtPoseChanges == poseChanges) return drawnMatrix;
  if (drawnRevision == stepping.revision) return drawnMatrix;
  drawnRevision = stepping.revision;

  const Transform* parent = ParentTransform();
  const bool moving = movedInStep == stepping.step;
  if (!moving && !drawnAlongWith && (!parent || parent->DrawnIsReal())) {
    drawnMatrix = Matrix();
    drawnDepth = worldDepth;
    drawnStill = true;
    drawnAtPoseChanges = poseChanges;
    return drawnMatrix;
  }
  drawnStill = false;

  const float lag = moving ? stepping.lag : 0;
  const Vec3 drawn = position - stepTravel * lag;
  drawnMatrix = Affine::From(drawn.XY(), rotation - stepTurn * lag, scale);
  drawnDepth = drawn.z;
  if (parent) {
    drawnMatrix = parent->DrawnMatrix() * drawnMatrix;
    drawnDepth += parent->drawnDepth;
  }
  if (const Transform* leader = drawnAlongWith.Get()) {
    drawnMatrix.origin += leader->DrawnMatrix().origin - leader->Matrix().origin;
  }
  return drawnMatrix;
}

void Transform::DrawAlongWith(Transform* leader) {
  drawnAlongWith = leader;
  // What hangs from it is drawn from its drawn pose, so none of that may keep a resting one either.
  Object().ForEachInTree([](SceneObject& below) { below.GetTransform().drawnStill = false; });
}

bool Transform::DrawnIsReal() const {
  DrawnMatrix();
  return drawnStill;
}

}  // namespace engine
