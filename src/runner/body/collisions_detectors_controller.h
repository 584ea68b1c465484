#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
class SkeletonRenderer;
struct Attachment;
}  // namespace engine

namespace TarvelonRunner {

/// Builds a trigger for each body part from the skeleton's bounding boxes, and keeps it on its bone.
class CollisionsDetectorsController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// After the ragdoll's, whose slots it uses.
  void Initialize();

 private:
  struct Detector {
    int bone;
    engine::Ref<engine::Transform> transform;
  };

  /// Nothing when the slot has no box of its own.
  void CreateBoneProxies(int slot, int bodyPartIndex);
  const engine::Attachment* GetBoundingBox(int slot) const;
  void AttachBoundingBoxCollider(engine::SceneObject& object, const engine::Attachment& box);
  void FollowBones();

  engine::Layer detectorsLayer;

  engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
  std::vector<Detector> boneTable;
  /// The ragdoll's own box, which the detectors leave to it.
  std::string ragdollBoundingBoxesName;
};

}  // namespace TarvelonRunner
