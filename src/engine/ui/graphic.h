#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// A renderer that fills its object's rectangle. The object gets one if it has none.
class Graphic : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void OnPlaced(Keep keep) override { Rectangle().OnPlaced(keep); }

  RectTransform& Rectangle() const;

  /// Whether it stops a touch, which it does only while it is not fully transparent.
  bool raycastTarget = true;

 private:
  mutable Ref<RectTransform> rectangle;
};

}  // namespace engine
