#pragma once

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace TarvelonRunner {

/// Empties a list at once, though its cells are destroyed only at the end of the frame.
void DestroyCells(engine::SceneObject& container);

/// Sizes the fill of a progress bar, which is anchored at the bar's left and as far inset there as at the right.
void FillBar(engine::RectTransform& fill, float progress);

}  // namespace TarvelonRunner
