#pragma once

#include "engine/scene/scene_object.h"

namespace engine {
class Skeleton;
struct Attachment;
}  // namespace engine

namespace TarvelonRunner {

/// A new child of the character's object, named after the bone and in its pose.
engine::SceneObject& CreateBoneFollower(engine::SceneObject& character, engine::Skeleton& skeleton, int bone,
                                        std::string_view nameSuffix, engine::Layer layer);

/// The slot's first bounding box that has the name or, with `named` false, that has another. Null when there is none.
const engine::Attachment* FindBoundingBox(const engine::Skeleton& skeleton, int slot, std::string_view name,
                                          bool named);

}  // namespace TarvelonRunner
