#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/transform.h"

class b2Body;

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

constexpr std::string_view EnumNames(BodyType) {
  return "static kinematic dynamic";
}

/// Lets physics move its object, with the colliders on it and below it. Setting the transform teleports the body.
class Body : public Component, private TransformWatcher {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  BodyType GetBodyType() const { return type; }
  void SetBodyType(BodyType value);
  float Mass();
  /// Ends automatic mass.
  void SetMass(float value);
  /// The mass is then the colliders' areas times their densities.
  void UseAutoMass();

  Vec2 Position() const { return GetTransform().Position().XY(); }
  /// Velocities exist from the body's creation on; before it they are zero and cannot be set.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 value);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddImpulse(Vec2 impulse);
  /// Takes the body there within the coming step, pushing what is in the way. Its own velocity is not changed.
  void MovePosition(Vec2 target) { positionTarget = target; }
  void MoveRotation(float degrees) { rotationTarget = degrees; }

  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool freezeX = false;
  /// Also keeps it from passing through moving bodies; static ones stop it anyway.
  bool continuous = false;

 private:
  friend class Collider;
  friend class HingeJoint;
  friend class Physics;

  void OnTransformChanged() override;
  void Sync();
  void UpdateMass();
  void RefreshColliders();
  void BeforeStep(float seconds);
  void AfterStep();
  bool WritePoseIfDue();
  /// Whether none of its colliders can meet any other, by their layers.
  bool MeetsNothing() const;
  /// Takes the shapes of a body that its animation places, and that meets nothing, out of the solver's search for
  /// pairs, which would find them again after every step. The body is still solved, with its joints and its mass.
  void Park();
  /// A kinematic body that stands still and carries triggers alone, such as a detector that is placed once a frame,
  /// leaves the solver: its shapes never make contacts, and overlaps and casts find them without the search for pairs.
  bool StillTriggers() const;
  void Hide();
  void Unpark();

  BodyType type = BodyType::Dynamic;
  float mass = 1;
  bool autoMass = false;

  b2Body* solverBody = nullptr;
  /// The transform has changed since the solver last had it.
  bool moved = false;
  /// The solver decided the pose in this step, and whether that has reached the transform.
  bool leads = false;
  bool poseWritten = false;
  std::optional<Vec2> positionTarget;
  std::optional<float> rotationTarget;
  Vec2 ownVelocity;
  float ownSpin = 0;
  float frozenX = 0;
  bool parked = false;
  bool hidden = false;
  /// In the order that gives the solver back the same list of shapes.
  std::vector<Ref<Collider>> parkedColliders;
  /// What the solver was last given as the mass, so that it is given it again bit for bit.
  float setMass = 0, setInertia = 0;
  Vec2 setCenter;
};

}  // namespace engine
