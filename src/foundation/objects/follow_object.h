#pragma once

#include "engine/scene/transform.h"

namespace TarvelonRunner {

/// Moves its object after a target in every physics step.
class FollowObject : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Transform* Target() const { return target.Get(); }
  void SetTarget(engine::Ref<engine::Transform> value) { target = value; }
  bool Translate() const { return translate; }
  void SetTranslate(bool value) { translate = value; }

 private:
  void Follow();

  engine::Ref<engine::Transform> target;
  bool translate = false;
  engine::Vec3 offset;
  /// How much of each axis follows, 0 to 1.
  engine::Vec3 translationWeights;
  bool rotate = false;
};

}  // namespace TarvelonRunner
