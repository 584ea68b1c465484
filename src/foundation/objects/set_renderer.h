#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace TarvelonRunner {

/// Holds its object's renderer at a place in the drawing order, for as long as it is enabled.
class SetRenderer : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override { Put(sortingLayerID, sortingOrder, renderQueues); }

  /// Remembers the renderer's own place.
  void Enable();
  /// Puts that back.
  void Disable() { Put(cSortingLayerID, cSortingOrder, cRenderQueues); }

  /// One for each material, as far as the renderer has them.
  std::vector<int> renderQueues{engine::Renderer::DEFAULT_QUEUE};
  engine::SortingLayer sortingLayerID;
  int sortingOrder = 0;

 private:
  /// A renderer of ours draws with a single material, so only the first queue applies.
  void Put(engine::SortingLayer layer, int order, const std::vector<int>& queues);

  engine::Ref<engine::Renderer> renderer;
  // The renderer's own place, saved by Enable.
  std::vector<int> cRenderQueues;
  engine::SortingLayer cSortingLayerID;
  int cSortingOrder = 0;
};

}  // namespace TarvelonRunner
