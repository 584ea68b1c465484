#pragma once

#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Body;

struct PhysicsMaterial {
  void Describe(Fields& fields);

  float friction = 0.4f;
  float bounciness = 0;
};

/// A shape that follows its object. It belongs to the nearest Body on the object or above it, and without one it is
/// static. A trigger stops nothing; the components beside it, and beside what it meets, get OnTriggerEnter and
/// OnTriggerExit, whatever kinds of body the two are on.
class Collider : public Component, private TransformWatcher {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChange() override { Reshape(); }

  bool IsTrigger() const { return trigger; }
  void SetTrigger(bool value);
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 value);
  void SetDensity(float value);
  void SetMaterial(PhysicsMaterial value);

  /// In the world.
  Rect Bounds() const;

 protected:
  /// Has the shape built again before it is next used.
  void Reshape();
  /// Calls `AddShape` for each convex piece, mapped by `toBody`.
  virtual void Build(const Affine& toBody) = 0;
  virtual Rect LocalBounds() const = 0;
  void AddShape(const b2Shape& shape);

 private:
  friend class Body;
  friend class Physics;

  void OnTransformChanged() override;
  void Sync();
  void Refilter();
  void Release();
  Affine ShapeToBody() const;

  Vec2 offset;
  bool trigger = false;
  float density = 1;
  PhysicsMaterial material;

  Ref<Body> body;
  /// The body's, or a static one of the collider's own.
  b2Body* solverBody = nullptr;
  bool ownsBody = false;
  std::vector<b2Fixture*> fixtures;
  Affine built;
  Layer layer;
  bool queued = false;
  bool needsShape = true;
  std::vector<Ref<Collider>> ignored;
};

}  // namespace engine
