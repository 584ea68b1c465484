/*
 * Writes a sorting layer, an order and the first render queue to the renderer in each frame.
 * Disable writes back what Enable saved, so Enable has to read the renderer before the first of
 * those writes, or it would save the values set here.
 */
#include "foundation/objects/set_renderer.h"

#include "engine/scene/fields.h"

namespace TarvelonRunner {

void SetRenderer::Describe(engine::Fields& fields) {
  fields.Add("renderQueues", renderQueues);
  fields.Add("sortingLayerID", sortingLayerID);
  fields.Add("sortingOrder", sortingOrder);
  fields.Operation("Enable", this, &SetRenderer::Enable);
  fields.Operation("Disable", this, &SetRenderer::Disable);
}

void SetRenderer::OnCreate() {
  renderer = &Object().Require<engine::Renderer>();
  // Sized like the configured list, so an empty list leaves the queue alone both when applying and
  // when putting back.
  cRenderQueues.resize(renderQueues.size());
}

void SetRenderer::Enable() {
  cSortingLayerID = renderer->sortingLayer;
  cSortingOrder = renderer->sortingOrder;
  if (!cRenderQueues.empty()) cRenderQueues[0] = renderer->renderQueue;
}

void SetRenderer::Put(engine::SortingLayer layer, int order, const std::vector<int>& queues) {
  renderer->sortingLayer = layer;
  renderer->sortingOrder = order;
  if (!queues.empty()) renderer->renderQueue = queues.front();
}

}  // namespace TarvelonRunner
