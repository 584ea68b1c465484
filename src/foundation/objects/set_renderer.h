#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace TarvelonRunner {

/// Holds its object's renderer at a place in the drawing order, for as long as it is enabled.
class SetRenderer : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override {
    Put({sortingLayerID, sortingOrder, renderQueues.empty() ? renderer->renderQueue : renderQueues[0]});
  }

  /// Remembers the renderer's own place.
  void Enable() { saved = {renderer->sortingLayer, renderer->sortingOrder, renderer->renderQueue}; }
  /// Puts that back.
  void Disable() { Put(saved); }

  /// One for each material, and a renderer has one.
  std::vector<int> renderQueues{engine::Renderer::DEFAULT_QUEUE};
  engine::SortingLayer sortingLayerID;
  int sortingOrder = 0;

 private:
  struct Place {
    engine::SortingLayer layer;
    int order = 0;
    int queue = 0;
  };

  void Put(const Place& place);

  engine::Ref<engine::Renderer> renderer;
  Place saved;
};

}  // namespace TarvelonRunner
