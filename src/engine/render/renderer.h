#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Json;
class Painter;
class ReadContext;
struct View;
template <class T>
struct FieldCodec;

/// A place in the project's "sortingLayers", counted from "Default"; lower ones are drawn first.
struct SortingLayer {
  int number = 0;
  bool operator==(const SortingLayer&) const = default;
};

/// Throws a ContentError for an unknown name.
SortingLayer SortingLayerNamed(std::string_view name);

template <>
struct FieldCodec<SortingLayer> {
  static void Read(SortingLayer& layer, const Json& json, const ReadContext&);
};

/// Base of everything that is drawn. Cameras draw by sorting layer, then order, then queue, then from far to near;
/// below a RenderGroup, such as a canvas, the group draws it instead.
class Renderer : public Component {
 public:
  static constexpr int DEFAULT_QUEUE = 3000;

  void Describe(Fields& fields) override;
  Renderer* AsRenderer() override { return this; }
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChange() override;

  /// The painter is placed at the object.
  virtual void Draw(Painter& painter) = 0;

  /// The colour to paint with.
  Color Paint() const { return color * tint; }

  Color color;
  /// A second colour for the surroundings to set, such as the world's light, which leaves `color` to the object.
  Color tint;
  SortingLayer sortingLayer;
  int sortingOrder = 0;
  int renderQueue = DEFAULT_QUEUE;

 private:
  void SetListed(bool value);

  bool listed = false;
};

/// Draws the renderers below it itself.
class RenderGroup : public Renderer {
 public:
  /// Whether it is laid over the screen, after all cameras, instead of standing in the world.
  virtual bool IsOverlay() const = 0;
  /// How an overlay is seen.
  virtual View OverlayView() const = 0;
};

}  // namespace engine
