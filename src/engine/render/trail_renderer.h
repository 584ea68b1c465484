#pragma once

#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {

/// A ribbon along the way that its object has come, which narrows and fades towards its tail.
class TrailRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void OnDisable() override;
  void OnLateFrame() override;
  void Draw(Painter& painter) override;

  void Clear() { points.clear(); }

 private:
  struct Point {
    Vec2 position;
    double time;
  };

  /// Its right end is the ribbon's head.
  Asset<Sprite> sprite;
  Blend blend = Blend::Normal;
  float lifetime = 0.5f;  // seconds
  float headWidth = 1;
  float tailWidth = 0;

  std::vector<Point> points;
  Mesh mesh;
};

}  // namespace engine
