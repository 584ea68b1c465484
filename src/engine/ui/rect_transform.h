#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
struct FieldCodec;
class Json;
class ReadContext;

/// A point of a rectangle, from (0, 0) at its lower left corner to (1, 1). Content gives [x, y] or a name: "center",
/// "top", "bottom-left", ...
struct Alignment : Vec2 {
  constexpr Alignment(Vec2 fractions = {0.5f, 0.5f}) : Vec2(fractions) {}

  constexpr Vec2 In(const Rect& rect) const { return rect.Min() + rect.Size() * *this; }
};

/// The part of its parent that a rectangle hangs on. Where the two corners differ, it stretches with the parent.
/// Content gives an Alignment, [left, bottom, right, top], or "stretch", "stretch-x", "stretch-y", "stretch-top", ...
struct Anchor {
  Alignment min;
  Alignment max;
};

template <>
struct FieldCodec<Alignment> {
  static void Read(Alignment& value, const Json& json, const ReadContext& context);
};
template <>
struct FieldCodec<Anchor> {
  static void Read(Anchor& value, const Json& json, const ReadContext& context);
};

/// Gives its object a rectangle that is anchored in its parent's. The Transform's local position is where the pivot
/// is, and the anchored position is the same point measured from the anchor, so either may be set. In content, the
/// object's "position" is the anchored one.
class RectTransform : public Component {
 public:
  /// The object's rectangle; it gets one if it has none.
  static RectTransform& Of(SceneObject& object);

  void Describe(Fields& fields) override;
  void Validate(ContentCheck& check) override;
  void OnPlaced(Keep keep) override;

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 value);

  /// In the object's own coordinates, whose origin is the pivot.
  Rect GetRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
  Vec2 Size() const { return size; }
  void SetSize(Vec2 value);

  /// These two keep the anchored position.
  void SetAnchor(Anchor value);
  void SetPivot(Alignment value);
  Alignment Pivot() const { return pivot; }
  bool Stretches() const { return anchor.min != anchor.max; }
  bool FillsParent() const { return anchor.min.x != anchor.max.x && anchor.min.y != anchor.max.y; }

  /// The smallest world rectangle around this one.
  Rect WorldBounds() const;
  bool ContainsWorldPoint(Vec2 point) const;

 private:
  const RectTransform* ParentRect() const;
  /// Follows the parent's rectangle, and takes the children along.
  void Arrange(Keep keep);

  Anchor anchor;
  Alignment pivot;
  /// What is added to the span of the anchor; the size itself on an axis that does not stretch.
  Vec2 extent;
  Vec2 size;
  /// Where, in the parent's coordinates, the anchored position (0, 0) lay when last arranged.
  Vec2 origin;
};

/// A rectangle's moves and scalings have its Transform as their target; these look there.
void KillTweens(const RectTransform& rectangle);
bool IsTweening(const RectTransform& rectangle);

}  // namespace engine
