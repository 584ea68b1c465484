#pragma once

#include <string_view>

#include "engine/ui/rect_transform.h"

namespace engine {

/// Lines up the active children that have a rectangle, at their own sizes, in a row or a column. Children that
/// stretch on both axes are backgrounds, and stay where they are.
class LayoutGroup : public Component {
 public:
  enum class Direction { Row, Column };
  friend constexpr std::string_view EnumNames(Direction) { return "row column"; }

  void Describe(Fields& fields) override;
  void OnLateFrame() override { Arrange(); }

  /// Happens by itself before every drawing.
  void Arrange();

 private:
  Direction direction = Direction::Column;
  float spacing = 0;
  /// Left and right, top and bottom.
  Vec2 padding;
  Alignment align;
  /// Makes the rectangle as long as the line of children.
  bool fitSize = false;
};

}  // namespace engine
