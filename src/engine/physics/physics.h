#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/roster.h"
#include "engine/core/services.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

class b2World;
class b2Fixture;

namespace engine {

class Body;
class HingeJoint;

/// Where a cast met a collider. The normal points from the collider towards the cast.
struct Hit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

/// The start of a contact between two solid colliders, as one of them sees it.
struct Collision {
  Collider& other;
  Vec2 point;
  /// Away from the other collider.
  Vec2 normal;
};

/// The physics world. The project's "physics" gives "gravity" and "collisions", the pairs of layers that meet; without
/// that list all do. Contact callbacks run after the solver, and may create, destroy and switch anything.
class Physics : public System {
 public:
  explicit Physics(const Json& settings);
  ~Physics() override;

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  bool LayersCollide(Layer a, Layer b) const { return matrix[a.number] & b.Mask(); }
  /// Also ends or begins contacts that exist.
  void SetLayersCollide(Layer a, Layer b, bool collide);
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  /// By their layers and the ignored pairs.
  bool MayMeet(const Collider& a, const Collider& b) const;

  /// Casts see triggers too, and every collider where its transform is now. They report each collider once, nearest
  /// first, as many as `hits` holds, and return the number. A ray misses the shape that it starts in.
  int Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers, std::span<Hit> hits);
  std::optional<Hit> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers);
  /// What the circle overlaps at the start is hit at distance 0, so a cast of length 0 is an overlap test.
  int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers, std::span<Hit> hits);
  std::optional<Hit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers);

  void OnPhysicsSolve(float seconds) override;
  /// A running total, for the benchmark.
  double SecondsSpent() const { return secondsSpent; }

 private:
  friend class Body;
  friend class Collider;
  friend class HingeJoint;
  class Listener;

  struct Overlap {
    Ref<Collider> listener;
    Ref<Collider> other;
    bool operator==(const Overlap&) const = default;
  };
  struct Contact {
    Ref<Collider> a, b;
    Vec2 point, normalFromA;
  };

  /// Brings the solver's bodies and shapes in line with the objects that have changed.
  void Sync();
  void Recenter();
  void WriteBack();
  void FindOverlaps();
  void ReportContacts();

  std::unique_ptr<Listener> listener;
  std::unique_ptr<b2World> world;
  /// The world position of the solver's (0, 0), which follows the action so that floats stay exact.
  Vec2 origin;
  std::array<LayerMask, Layers::MAX_LAYERS> matrix;

  Roster<Body> bodies;
  Roster<Collider> colliders;
  std::vector<Ref<Body>> movedBodies;
  std::vector<Ref<Collider>> changedColliders;
  std::vector<Ref<HingeJoint>> changedJoints;

  /// Bodies whose shapes are out of the search for pairs, and the layers of those shapes, which casts must still see.
  std::vector<Ref<Body>> parkedBodies;
  LayerMask parkedLayers = 0;
  /// The shapes of the hidden bodies, which overlaps look through besides the solver's tree.
  std::vector<b2Fixture*> hiddenShapes;
  void UnparkFor(LayerMask layers);

  std::vector<Overlap> overlaps, previousOverlaps;
  std::vector<Contact> newContacts;
  double secondsSpent = 0;
};

}  // namespace engine
