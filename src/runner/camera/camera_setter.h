#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace TarvelonRunner {

class PlayerCharacterController;

/// Chooses what the run camera keeps in view: the runner, the mock-up floor ahead, and a point above. The faster the
/// runner, the further ahead they lie.
class CameraSetter : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The floor under the followed object, drawn towards the object as that rises.
  engine::Vec3 MainPosition() const { return {mainPosition, 0}; }
  bool CloseUp() const { return closeUp; }
  void SetCloseUp(bool value) { closeUp = value; }
  bool UltraCloseUp() const { return ultraCloseUp; }
  void SetUltraCloseUp(bool value) { ultraCloseUp = value; }
  float closeUpProjectionLength() const { return m_CloseUpProjectionLength; }

  /// The runner, or its head once it is dead.
  engine::Ref<engine::Transform> followObject;

 private:
  void Step();
  /// False when there is no floor above or below.
  bool FindMainPosition();
  float WantedProjectionLength() const;
  engine::Vec2 GroundAhead(float distance) const;

  float projectionLength = 0;
  float maxProjectionLength = 0;
  float m_CloseUpProjectionLength = 0;
  float upDeltaYAdjustmentFactor = 0;
  float upXProjectionLengthFactor = 0;
  float upYProjectionLengthFactor = 0;
  /// How far below the mock-up floor a dead body in a ditch is followed.
  float deepestFollowedFall = 12;
  /// What is followed after a death is the head, and the body can lie this far below it: as far as the runner is tall.
  float bodyBelowHead = 3;

  engine::Ref<PlayerCharacterController> playerCharacterController;
  engine::Ref<engine::Transform> mainPoFTransform;
  engine::Ref<engine::Transform> upPoFTransform;
  engine::Ref<engine::Transform> groundPoFTransform;
  engine::LayerMask floorMockupLayer = 0;
  engine::LayerMask floorLayer = 0;
  /// Within a step: the floors above and below the one that the runner is on.
  std::vector<const engine::SceneObject*> otherFloors;
  engine::Vec2 mainPosition;
  float actualProjectionLength = 0;
  bool closeUp = false;
  bool ultraCloseUp = false;
};

}  // namespace TarvelonRunner
