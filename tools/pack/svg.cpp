/*
 * Turns the text of an SVG into pictures, each with its size, pivot, border and packing flags. The
 * text is parsed twice: a GLib pass collects the attributes of the root and of its groups, then
 * librsvg parses it again to measure and paint. The attributes decide what is drawn and how, while
 * one librsvg handle and one view box are shared by the drawings of a sheet. Errors from either
 * library and malformed attributes surface as ContentError.
 */
#include "pack/svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/errors.h"

namespace pack {
namespace {

using engine::ContentError;
using engine::Rect;
using Attributes = std::map<std::string, std::string>;

constexpr int MAX_SIDE = 4096;

// Takes over the error: the message is copied before the free, because the string belongs to the
// GError.
void ThrowIfSet(GError* error) {
  if (!error) return;
  const std::string message = error->message;
  g_error_free(error);
  throw ContentError(message);
}

/// The attributes of the root and of its groups, which the renderer does not give away.
struct Outline {
  explicit Outline(const std::string& svg) {
    // GLib takes a plain function pointer, so the lambda captures nothing and gets the Outline
    // back through `user`, the `this` passed below.
    const GMarkupParser parser{.start_element = [](GMarkupParseContext* context, const char* tag, const char** names,
                                                   const char** values, void* user, GError**) {
      Attributes attributes;
      for (; *names; ++names, ++values) attributes[*names] = *values;
      // During the start callback the stack already holds the element itself, so the root has
      // depth 1. In svg > g > g the outer group has depth 2 and is kept; the inner one has depth 3
      // and is passed over.
      const guint depth = g_slist_length(const_cast<GSList*>(g_markup_parse_context_get_element_stack(context)));
      if (depth == 1) static_cast<Outline*>(user)->root = attributes;
      if (depth == 2 && tag == std::string("g")) static_cast<Outline*>(user)->groups.push_back(attributes);
    }};
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, G_MARKUP_DEFAULT_FLAGS, this, nullptr);
    GError* error = nullptr;
    g_markup_parse_context_parse(context, svg.data(), std::ssize(svg), &error);
    g_markup_parse_context_free(context);
    // Comes after the context is freed, since it may leave by an exception.
    ThrowIfSet(error);
  }

  Attributes root;
  std::vector<Attributes> groups;
};

// Reads numbers separated by white space. An absent attribute yields `otherwise`, whose length is
// not checked. Reading stops at the first thing that is no number, and the eof test then rejects
// it: "0 0 64 64" gives four numbers, but "0,0,64,64" stops at the first comma and throws.
std::vector<float> Numbers(const Attributes& attributes, const std::string& name, size_t count,
                           std::vector<float> otherwise = {}) {
  if (!attributes.contains(name)) return otherwise;
  std::istringstream text(attributes.at(name));
  std::vector<float> numbers;
  for (float number = 0; text >> number;) numbers.push_back(number);
  if (numbers.size() != count || !text.eof())
    throw ContentError(name + ": expected " + std::to_string(count) + " numbers");
  return numbers;
}

class Document {
 public:
  Document(const std::string& svg, const Attributes& root) {
    const std::vector<float> box = Numbers(root, "viewBox", 4);
    if (box.empty()) throw ContentError("viewBox is missing");
    viewBox = {box[0], box[1], box[2], box[3]};
    GError* error = nullptr;
    handle.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    ThrowIfSet(error);
  }

  /// `id` is empty for the whole document.
  Drawing Draw(const std::string& id, const Attributes& attributes) const {
    const std::vector<float> given = Numbers(attributes, "data-box", 4);
    // A box given by hand wins over the measured one. It is in the units of the view box, as the
    // pivot is.
    const Rect box = given.empty() ? Bounds(id) : Rect{given[0], given[1], given[2], given[3]};
    const std::vector<float> pivot = Numbers(attributes, "data-pivot", 2, {box.Center().x, box.Center().y});
    const std::string wrap = attributes.contains("data-wrap") ? attributes.at("data-wrap") : "";
    if (wrap != "" && wrap != "x" && wrap != "xy") throw ContentError("data-wrap: expected x or xy");
    // The pivot becomes a fraction of the box with y turned upwards: in a box of 64 by 32 at the
    // origin, "16 8" gives 0.25 and 1 - 0.25 = 0.75. These initialisers run in order, so Render
    // has turned down a box without width or height before the pivot is divided by them. The size
    // stays in SVG units; data-scale changes the number of pixels alone.
    return {.id = id,
            .picture = Render(id, box, Numbers(attributes, "data-scale", 1, {1})[0]),
            .size = box.Size(),
            .pivot = {(pivot[0] - box.x) / box.width, 1 - (pivot[1] - box.y) / box.height},
            .border = Numbers(attributes, "data-border", 4, {0, 0, 0, 0}),
            .pixelsPerUnit = Numbers(attributes, "data-ppu", 1, {100})[0],
            .repeatX = !wrap.empty(),
            .repeatY = wrap == "xy",
            .alone = !wrap.empty() || attributes.contains("data-alone")};
  }

 private:
  Rect Bounds(const std::string& id) const {
    RsvgRectangle ink = viewBox;
    if (!id.empty()) {
      GError* error = nullptr;
      // With the view box as the viewport, the result is in the SVG's own units, which Render
      // expects too.
      rsvg_handle_get_geometry_for_layer(handle.get(), ("#" + id).c_str(), &viewBox, &ink, nullptr, &error);
      ThrowIfSet(error);
      // A clear margin, so that the edge is smooth.
      ink = {ink.x - 2, ink.y - 2, ink.width + 4, ink.height + 4};
    }
    return {float(ink.x), float(ink.y), float(ink.width), float(ink.height)};
  }

  engine::Picture Render(const std::string& id, const Rect& box, float scale) const {
    const engine::Vec2 size = box.Size() * scale;
    if (!(std::min(size.x, size.y) > 0 && std::max(size.x, size.y) <= MAX_SIDE)) {
      throw ContentError("the picture must be 1 to " + std::to_string(MAX_SIDE) + " pixels each way");
    }
    // Rounding up gives even a sliver one pixel, and cannot pass MAX_SIDE, which is whole.
    engine::Picture picture(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
    // The surface paints straight into the picture's memory, so it must be gone before the picture
    // is changed or returned.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(picture.pixels.data(), CAIRO_FORMAT_ARGB32,
                                                                   picture.width, picture.height, 4 * picture.width);
    cairo_t* canvas = cairo_create(surface);
    // The scale comes from the rounded size, so that the box fills the picture to its edges: 10.5
    // units at scale 1 make 11 pixels, at about 1.048 pixels a unit. The translation, set after
    // it, counts in box units and brings the box's corner to pixel 0, 0.
    cairo_scale(canvas, picture.width / double{box.width}, picture.height / double{box.height});
    cairo_translate(canvas, -box.x, -box.y);
    GError* error = nullptr;
    rsvg_handle_render_layer(handle.get(), canvas, id.empty() ? nullptr : ("#" + id).c_str(), &viewBox, &error);
    cairo_destroy(canvas);
    cairo_surface_destroy(surface);
    ThrowIfSet(error);
    // Cairo's bytes are blue first.
    for (size_t i = 0; i < picture.pixels.size(); i += 4) std::swap(picture.pixels[i], picture.pixels[i + 2]);
    return picture;
  }

  std::unique_ptr<RsvgHandle, void (*)(void*)> handle{nullptr, g_object_unref};
  RsvgRectangle viewBox;
};

}  // namespace

std::vector<Drawing> Rasterise(const std::string& svg) {
  const Outline outline(svg);
  const Document document(svg, outline.root);
  if (!outline.root.contains("data-sheet")) return {document.Draw("", outline.root)};

  std::vector<Drawing> drawings;
  // A copy, because the lookup of "id" may add an empty entry and the root's attributes are merged
  // in below.
  for (Attributes group : outline.groups) {
    const std::string id = group["id"];
    if (id.empty() || std::ranges::count(drawings, id, &Drawing::id) > 0) {
      throw ContentError("each group of a sheet needs an id of its own");
    }
    // A map's insert keeps the keys it has, so the root gives defaults that a group can override:
    // with data-ppu 50 on the root and 200 on the group, the group gets 200.
    group.insert(outline.root.begin(), outline.root.end());
    drawings.push_back(engine::Within("#" + id, [&] { return document.Draw(id, group); }));
  }
  return drawings;
}

}  // namespace pack
