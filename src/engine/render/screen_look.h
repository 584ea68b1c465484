#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class Painter;

/// Changes the mood of the whole world picture: a colour filter, and a sprite stretched over it. At weight 0 nothing
/// is drawn.
class ScreenLook : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void Apply(Painter& painter) const;

  float weight = 1;

 private:
  Color filter;
  Asset<Sprite> overlay;
  Color overlayColor;
};

}  // namespace engine
