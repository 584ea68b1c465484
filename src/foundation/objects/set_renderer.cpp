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
}

void SetRenderer::Put(const Place& place) {
  renderer->sortingLayer = place.layer;
  renderer->sortingOrder = place.order;
  renderer->renderQueue = place.queue;
}

}  // namespace TarvelonRunner
