/*
 * Creates objects posed like a skeleton's bones and looks up the bounding boxes in its current
 * skin.
 */
#include "runner/body/bone_follower.h"

#include "engine/skeleton/skeleton.h"

namespace TarvelonRunner {

engine::SceneObject& CreateBoneFollower(engine::SceneObject& character, engine::Skeleton& skeleton, int bone,
                                        std::string_view nameSuffix, engine::Layer layer) {
  auto& follower = engine::SceneObject::Create(skeleton.Data().bones[bone].name + std::string(nameSuffix), &character);
  follower.SetLayer(layer);
  // The pose is read once, at creation. Its axes are split into a turn and two lengths: an x axis
  // of (0, 2) gives a quarter turn and an x scale of 2.
  const engine::Affine& pose = skeleton.WorldPose(bone);
  engine::Transform& transform = follower.GetTransform();
  transform.SetLocalPosition(pose.origin);
  transform.SetLocalRotation(pose.xAxis.Angle());
  transform.SetLocalScale({pose.xAxis.Length(), pose.yAxis.Length()});
  return follower;
}

const engine::Attachment* FindBoundingBox(const engine::Skeleton& skeleton, int slot, std::string_view name,
                                          bool named) {
  for (const engine::Attachment& attachment : skeleton.CurrentSkin()[slot]) {
    // Comparing with `named` turns the test round when it is false.
    if (attachment.IsBoundingBox() && (attachment.name == name) == named) return &attachment;
  }
  return nullptr;
}

}  // namespace TarvelonRunner
