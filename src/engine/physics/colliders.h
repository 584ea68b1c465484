#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  void Describe(Fields& fields) override;

  float Radius() const { return radius; }
  void SetRadius(float value);

 private:
  void Build(const Affine& toBody) override;
  Rect LocalBounds() const override { return {-radius, -radius, 2 * radius, 2 * radius}; }

  float radius = 0.5f;
};

/// Any outline that does not cross itself; it may be concave.
class PolygonCollider : public Collider {
 public:
  void Describe(Fields& fields) override;
  void Validate(ContentCheck& check) override;

  void SetPoints(std::vector<Vec2> outline);

 private:
  void Build(const Affine& toBody) override;
  Rect LocalBounds() const override;

  std::vector<Vec2> points;
};

class BoxCollider : public Collider {
 public:
  void Describe(Fields& fields) override;

  Vec2 Size() const { return size; }
  void SetSize(Vec2 value);

 private:
  void Build(const Affine& toBody) override;
  Rect LocalBounds() const override { return Rect::Between(-size / 2, size / 2); }

  Vec2 size{1, 1};
};

/// Open lines that bodies slide along without catching on the points. Walking along one, the solid side is on the
/// right, so ground runs from left to right. Casts see both sides.
class EdgeCollider : public Collider {
 public:
  void Describe(Fields& fields) override;

  void SetPaths(std::vector<std::vector<Vec2>> lines);

 private:
  void Build(const Affine& toBody) override;
  Rect LocalBounds() const override;

  std::vector<std::vector<Vec2>> paths;
};

}  // namespace engine
