#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace TarvelonRunner {

class CharacterController;
class PlayerCharacterController;

/// The trigger of one body part. Every contact between a character and the world comes in here, and is handed to
/// the thing that was touched.
class CollisionsDetector : public engine::Component {
 public:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Ref<CharacterController> controller;
  int bodyPartIndex = 0;

 private:
  void TouchCollectible(const engine::SceneObject& touched);

  /// None on a corpse.
  engine::Ref<PlayerCharacterController> playerController;
  engine::Layer coinLayer;
  engine::LayerMask obstacleLayers = 0;
};

}  // namespace TarvelonRunner
