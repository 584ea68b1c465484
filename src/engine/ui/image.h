#pragma once

#include "engine/render/painter.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A sprite over a rectangle, nine-sliced if the sprite has borders. Without a sprite it shows nothing. A rectangle
/// that is given no size takes the sprite's.
class Image : public Graphic {
 public:
  /// How the sprite meets a rectangle of another shape: distorted, whole inside it, or over all of it and beyond.
  enum class Fit { Stretch, Contain, Cover };
  friend constexpr std::string_view EnumNames(Fit) { return "stretch contain cover"; }

  void Describe(Fields& fields) override;
  void OnPlaced(Keep keep) override;
  void Draw(Painter& painter) override;

  /// Gives the rectangle the sprite's size, if there is a sprite.
  void SetNativeSize();

  Asset<Sprite> sprite;
  /// Shown in place of `sprite` while it is set, as a pressed button does.
  Asset<Sprite> overrideSprite;
  Fit fit = Fit::Stretch;
  float borderScale = 1;
  Blend blend = Blend::Normal;
};

/// A part of a texture over a rectangle.
class RawImage : public Graphic {
 public:
  void Describe(Fields& fields) override;
  void Draw(Painter& painter) override;

  /// While there is none, a "sprite" that content gives stands for it.
  Asset<Texture> texture;
  /// From (0, 0) at the lower left of the texture to (1, 1).
  Rect uvRect{0, 0, 1, 1};

 private:
  Asset<Sprite> sprite;
};

}  // namespace engine
