/*
 * Empties lists of cells and sizes the fill of progress bars.
 */
#include "online/screens/cells.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace TarvelonRunner {

void DestroyCells(engine::SceneObject& container) {
  // Taking a cell out of its parent lowers the count, which ends the loop.
  while (container.ChildCount() > 0) {
    engine::SceneObject& cell = container.Child(0);
    cell.SetActive(false);
    cell.SetParent(nullptr);
    cell.Destroy();
  }
}

void FillBar(engine::RectTransform& fill, float progress) {
  const float full = engine::RectTransform::Of(*fill.Object().Parent()).Size().x - 2 * fill.AnchoredPosition().x;
  // Any narrower, and its round ends would overlap.
  const float height = fill.Size().y;
  // In a bar 200 wide with an inset of 10, a fill 20 high gets 100 at half progress.
  fill.SetSize({engine::Lerp(height, full, engine::Clamp01(progress)), height});
  fill.Object().SetActive(progress > 0);
}

}  // namespace TarvelonRunner
