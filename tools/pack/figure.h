#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {
class Fields;
}

namespace pack {

/// A sprite where it lies in a picture, in world units.
struct Piece {
  engine::Asset<engine::Sprite> sprite;
  engine::Affine placement;
};

/// Something of the game's own art in a picture: a sprite, or a skeleton at one moment of an animation.
struct Figure {
  void Describe(engine::Fields& fields);
  /// From back to front, without the slots whose names contain one of `hide`.
  std::vector<Piece> Pieces(const std::vector<std::string>& hide) const;

  engine::Asset<engine::Sprite> sprite;
  engine::Asset<engine::SkeletonData> skeleton;
  std::string skin = "default";
  /// Without one it stands in its setup pose.
  std::string animation;
  float time = 0;
  engine::Vec2 at;
  float rotation = 0;
  engine::Vec2 scale{1, 1};
};

}  // namespace pack
