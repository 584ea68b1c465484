#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class b2Joint;

namespace engine {

class Body;

/// Pins the Body of its object, at the object's origin, to a point of another body. The two do not collide.
class HingeJoint : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override { Release(); }

  /// `anchor` is in the other object's local coordinates. Limits count from the angle that the two have now.
  void Connect(Body& other, Vec2 anchor);
  /// How far this body may turn against the other, counter-clockwise: (least, most). None lets it spin.
  void SetLimits(std::optional<Vec2> degrees);

 private:
  friend class Body;
  friend class Physics;

  void Sync();
  void Release();

  Ref<Body> connectedBody;
  Vec2 connectedAnchor;
  std::optional<Vec2> limits;

  std::optional<float> restAngle;
  b2Joint* joint = nullptr;
};

}  // namespace engine
