/*
 * Keeps rectangles in step with the rectangles of their parents. Arrange is the centre of it: it
 * turns the parent's rectangle, the anchor and the extent into a size and an origin, moves the
 * Transform if needed, and goes on to the children. The setters change one input and call Arrange
 * again. The codecs at the top read anchors and alignments from content.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

/// Row by row, from the bottom.
constexpr std::string_view POINT_NAMES = "bottom-left bottom bottom-right left center right top-left top top-right";

// Where min and max agree on an axis, the rectangle does not stretch on it: "stretch-top" spans
// the width and hangs on the top edge.
constexpr struct {
  std::string_view name;
  Vec2 min, max;
} STRETCHES[] = {
    {"stretch", {0, 0}, {1, 1}},       {"stretch-x", {0, 0.5f}, {1, 0.5f}}, {"stretch-y", {0.5f, 0}, {0.5f, 1}},
    {"stretch-top", {0, 1}, {1, 1}},   {"stretch-bottom", {0, 0}, {1, 0}},  {"stretch-left", {0, 0}, {0, 1}},
    {"stretch-right", {1, 0}, {1, 1}},
};

}  // namespace

void FieldCodec<Alignment>::Read(Alignment& value, const Json& json, const ReadContext&) {
  if (!json.IsString()) return ReadValue<Vec2>(value, json);
  const int index = ReadEnumIndex(POINT_NAMES, json);
  // "top" has index 7, so column 1 and row 2, which halved give (0.5, 1).
  value = Vec2{static_cast<float>(index % 3), static_cast<float>(index / 3)} / 2;
}

void FieldCodec<Anchor>::Read(Anchor& value, const Json& json, const ReadContext&) {
  for (const auto& stretch : STRETCHES) {
    if (!json.IsString() || json.AsString() != stretch.name) continue;
    value = {stretch.min, stretch.max};
    return;
  }
  if (json.IsArray() && json.Items().size() == 4) {
    const std::vector<Json>& sides = json.Items();
    value = {Vec2{sides[0].AsFloat(), sides[1].AsFloat()}, Vec2{sides[2].AsFloat(), sides[3].AsFloat()}};
    return;
  }
  // Anything else is read as one point for both corners, so nothing stretches.
  ReadValue(value.min, json);
  value.max = value.min;
}

RectTransform& RectTransform::Of(SceneObject& object) {
  RectTransform* found = object.GetComponent<RectTransform>();
  return found ? *found : object.AddComponent<RectTransform>();
}

void RectTransform::Describe(Fields& fields) {
  fields.Add("anchor", anchor);
  fields.Add("pivot", pivot);
  // Content gives the extent, not the final size: on a stretched axis, -20 means 20 less than the
  // span.
  fields.Add("size", extent);
  // Not for content: a copy needs it to tell its anchored position from the local one.
  fields.Add("origin", origin);
}

void RectTransform::Validate(ContentCheck& check) {
  const bool centred = anchor.min == Alignment() && anchor.max == Alignment();
  // Without a parent rectangle the frame is empty, so different anchors would all come to the same
  // point.
  if (!centred && Object().Parent() && !ParentRect()) check.Fail("anchor", "the parent has no RectTransform");
}

void RectTransform::OnPlaced(Keep keep) {
  Arrange(keep);
}

const RectTransform* RectTransform::ParentRect() const {
  return Object().Parent() ? Object().Parent()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Arrange(Keep keep) {
  const RectTransform* parent = ParentRect();
  const Rect frame = parent ? parent->GetRect() : Rect{};
  const Rect span = Rect::Between(anchor.min.In(frame), anchor.max.In(frame));
  // Must be read before origin changes, since it is measured from it.
  const Vec2 anchored = AnchoredPosition();

  size = span.Size() + extent;
  if (const Vec2 moved = pivot.In(span); moved != origin) {
    origin = moved;
    // Moves the Transform along with its anchor. With the anchor at the right and an anchored x of
    // -10, a frame whose right edge goes from 100 to 150 takes the local x from 90 to 140. With
    // another Keep the local position stays, and the anchored one changes instead.
    if (keep == Keep::LocalPose) SetAnchoredPosition(anchored);
  }
  for (int i = 0; i < Object().ChildCount(); ++i) {
    // A child without a RectTransform ends the descent, as rectangles below it have no parent
    // rectangle to follow.
    if (auto* child = Object().Child(i).GetComponent<RectTransform>()) child->Arrange(Keep::LocalPose);
  }
}

Vec2 RectTransform::AnchoredPosition() const {
  return GetTransform().LocalPosition().XY() - origin;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  GetTransform().SetLocalPosition(origin + value);
}

void RectTransform::SetSize(Vec2 value) {
  // Spares the walk through the children when nothing changes, as when a LayoutGroup fits its size
  // in every frame.
  if (value == size) return;
  // size - extent is the anchor's span. With a span of 200 and an extent of -20 the size is 180;
  // asking for 150 makes the extent 150 - 200 = -50.
  extent = value - (size - extent);
  Arrange(Keep::LocalPose);
}

void RectTransform::SetAnchor(Anchor value) {
  anchor = value;
  Arrange(Keep::LocalPose);
}

void RectTransform::SetPivot(Alignment value) {
  pivot = value;
  Arrange(Keep::LocalPose);
}

Rect RectTransform::WorldBounds() const {
  return GetTransform().Matrix().Bounds(GetRect());
}

bool RectTransform::ContainsWorldPoint(Vec2 point) const {
  const Affine& matrix = GetTransform().Matrix();
  // A matrix scaled to nothing has no inverse, so such a rectangle contains no point. Testing in
  // local coordinates keeps the answer exact for a rotated one.
  return matrix.Determinant() != 0 && GetRect().Contains(matrix.InversePoint(point));
}

void KillTweens(const RectTransform& rectangle) {
  KillTweens(rectangle.GetTransform());
}

bool IsTweening(const RectTransform& rectangle) {
  return IsTweening(rectangle.GetTransform());
}

}  // namespace engine
