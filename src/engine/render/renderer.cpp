/*
 * Keeps each running renderer listed with Graphics unless a RenderGroup above it draws it.
 */
#include "engine/render/renderer.h"

#include "engine/render/graphics.h"
#include "engine/scene/fields.h"

namespace engine {

SortingLayer SortingLayerNamed(std::string_view name) {
  return Use<Graphics>().FindSortingLayer(name);
}

void FieldCodec<SortingLayer>::Read(SortingLayer& layer, const Json& json, const ReadContext&) {
  layer = SortingLayerNamed(json.AsString());
}

void Renderer::Describe(Fields& fields) {
  fields.Add("color", color);
  fields.Add("tint", tint);
  fields.Add("sortingLayer", sortingLayer);
  fields.Add("sortingOrder", sortingOrder);
  fields.Add("renderQueue", renderQueue);
}

void Renderer::OnEnable() {
  // The qualified call skips overrides in derived classes.
  Renderer::OnParentChange();
}

void Renderer::OnDisable() {
  SetListed(false);
}

void Renderer::OnParentChange() {
  if (!IsRunning()) return;
  // A group starts looking at its parent, or it would find itself and never be listed; without a
  // parent it is listed.
  const SceneObject* from = dynamic_cast<RenderGroup*>(this) ? Object().Parent() : &Object();
  SetListed(!from || !from->GetComponentInParents<RenderGroup>());
}

void Renderer::SetListed(bool value) {
  if (listed == value) return;
  listed = value;
  Graphics& graphics = Use<Graphics>();
  // IsOverlay must answer the same on adding and removing, or the wrong list is asked to remove
  // it.
  if (auto* group = dynamic_cast<RenderGroup*>(this); group && group->IsOverlay()) {
    listed ? graphics.AddOverlay(*group) : graphics.RemoveOverlay(*group);
  } else {
    listed ? graphics.renderers.Add(this) : graphics.renderers.Remove(this);
  }
}

}  // namespace engine
