/*
 * Measures the line of children, resizes its own rectangle to hold it if asked to, and then places
 * each child. Both passes go through ForEachItem, so the measured length covers the same children
 * that are placed.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/fields.h"

namespace engine {
namespace {

template <class Visit>
void ForEachItem(const SceneObject& group, Visit&& visit) {
  for (int i = 0; i < group.ChildCount(); ++i) {
    auto* item = group.Child(i).GetComponent<RectTransform>();
    if (item && item->Object().IsActiveSelf() && !item->FillsParent()) visit(*item);
  }
}

}  // namespace

void LayoutGroup::Describe(Fields& fields) {
  fields.Add("direction", direction);
  fields.Add("spacing", spacing);
  fields.Add("padding", padding);
  fields.Add("align", align);
  fields.Add("fitSize", fitSize);
}

void LayoutGroup::Arrange() {
  const bool row = direction == Direction::Row;
  float Vec2::*const along = row ? &Vec2::x : &Vec2::y;

  // Makes up for the gap counted after the last item: sizes 30 and 50 with a spacing of 10 give
  // -10 + 40 + 60 = 90.
  float length = -spacing;
  ForEachItem(Object(), [&](const RectTransform& item) { length += item.Size().*along + spacing; });
  // Without items the sum is just -spacing.
  length = std::max(length, 0.0f);

  RectTransform& own = RectTransform::Of(Object());
  if (fitSize) {
    Vec2 size = own.Size();
    size.*along = length + 2 * padding.*along;
    own.SetSize(size);
  }

  const Rect inner = Rect::Between(own.GetRect().Min() + padding, own.GetRect().Max() - padding);
  // Centred between 0 and 200, a length of 90 starts at 100 - 45 = 55. In a column, a first item
  // 30 high then gets its corner at 55 + 90 - 0 - 30 = 115.
  const float start = align.In(inner).*along - length * align.*along;
  float used = 0;
  ForEachItem(Object(), [&](RectTransform& item) {
    const Vec2 size = item.Size();
    Vec2 corner = align.In(inner) - size * align;
    // A column runs downwards.
    corner.*along = start + (row ? used : length - used - size.y);
    // A local position places the pivot, not the corner.
    item.GetTransform().SetLocalPosition(corner + size * item.Pivot());
    used += size.*along + spacing;
  });
}

}  // namespace engine
