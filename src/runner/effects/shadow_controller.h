#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace TarvelonRunner {

/// Keeps a blob shadow on the floor under a collider: the higher that is, the fainter the blob.
class ShadowController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Collider> followedCollider;

 private:
  void Step();

  /// The height at which it has faded away, and its scale there.
  float maxDistance = 1;
  float maxScale = 1;

  engine::LayerMask floorMask = 0;
};

}  // namespace TarvelonRunner
