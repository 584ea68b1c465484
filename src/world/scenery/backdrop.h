#pragma once

#include "engine/render/sprite_renderer.h"

namespace TarvelonRunner {

/// A picture so far away, or so near, that it keeps its size and its place in the view of any camera. Its position
/// counts from the middle of a view that is VIEW_HEIGHT high. A repeating sprite spans the view, however wide.
class Backdrop : public engine::SpriteRenderer {
 public:
  static constexpr float VIEW_HEIGHT = 19;

  void Describe(engine::Fields& fields) override;
  void Draw(engine::Painter& painter) override;

 private:
  /// Stretches the sprite over the whole view.
  bool cover = false;
  /// Continues the sprite's lowest row down to the bottom of the view.
  bool grounded = false;
  /// How far it sinks when the camera rises, as a part of how far the ground does.
  float sink = 0;
};

}  // namespace TarvelonRunner
