#pragma once

#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// Lets a finger or the mouse wheel move `content`, which then coasts. It runs on real time. A ClipRect on the
/// content's parent hides what lies outside.
class ScrollView : public PointerHandler {
 public:
  /// What happens where the content's edge meets that of its parent.
  enum class Ends { Elastic, Clamped, Open };
  friend constexpr std::string_view EnumNames(Ends) { return "elastic clamped open"; }

  void Describe(Fields& fields) override;
  void OnFrame() override;
  void OnDisable() override;

  bool TakesDrags() const override { return true; }
  void OnPointerDown() override { velocity = {}; }
  void OnBeginDrag(Vec2 point) override;
  void OnDrag(Vec2 point) override;
  void OnEndDrag() override;

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  Ends ends = Ends::Elastic;
  /// The part of its speed that coasting content still has after a second.
  float decelerationRate = 0.135f;
  /// The speed that one notch of the wheel gives.
  float wheelSpeed = 600;

  /// In the units of the content's parent, per second.
  Vec2 velocity;

  /// A turn of the wheel counts as a drag that ends at once.
  BoundEvent onBeginDrag;
  BoundEvent onDrag;
  BoundEvent onEndDrag;

 private:
  /// 1 for each axis that scrolls.
  Vec2 Axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
  Vec2 InParent(Vec2 point) const;
  /// How far the content would lie beyond its ends at that anchored position.
  Vec2 Overshoot(Vec2 position) const;
  void FollowWheel();
  void Coast(float seconds);

  bool dragging = false;
  /// From the finger to the content's anchored position.
  Vec2 grip;
};

}  // namespace engine
