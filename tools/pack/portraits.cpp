#include "pack/portraits.h"

#include <cairo.h>

#include <algorithm>
#include <array>

#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton.h"

namespace pack {
namespace {

using namespace engine;

struct Recipe {
  void Describe(Fields& fields) {
    fields.Require("folder", folder);
    fields.Add("hide", hide);
    fields.Require("region", region);
    fields.Require("width", width);
    fields.Add("silhouettes", silhouettes);
  }

  std::string folder;
  /// Slots whose names contain one of these are left out.
  std::vector<std::string> hide;
  /// In world units.
  Rect region;
  /// In canvas units, which are also its pixels.
  float width = 0;
  /// Further pictures in one flat colour, by the ending of their names.
  std::map<std::string, Color> silhouettes;
};

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// Cairo takes our red for its blue, both in what it reads and in what it writes, so the order comes out right.
Surface Wrap(Picture& picture) {
  return {cairo_image_surface_create_for_data(picture.pixels.data(), CAIRO_FORMAT_ARGB32, picture.width, picture.height,
                                              4 * picture.width),
          cairo_surface_destroy};
}

void PaintSprite(cairo_t* canvas, const Sprite& sprite, Picture& page, const Affine& toPixels) {
  const Vec2 pageSize{static_cast<float>(page.width), static_cast<float>(page.height)};
  const Rect texels = Rect::Between(sprite.uv.Min() * pageSize, sprite.uv.Max() * pageSize);
  const Rect own = sprite.WorldRect();
  const Vec2 perTexel{own.width / texels.width, own.height / texels.height};
  const Affine map = toPixels * Affine::From(own.Min() - texels.Min() * perTexel, 0, perTexel);
  const cairo_matrix_t matrix{map.xAxis.x, map.xAxis.y, map.yAxis.x, map.yAxis.y, map.origin.x, map.origin.y};
  cairo_set_matrix(canvas, &matrix);
  cairo_set_source_surface(canvas, Wrap(page).get(), 0, 0);
  cairo_rectangle(canvas, texels.x, texels.y, texels.width, texels.height);
  cairo_fill(canvas);
}

Picture Paint(const Asset<SkeletonData>& data, const Recipe& recipe) {
  const float scale = recipe.width / recipe.region.width;
  Picture picture(static_cast<int>(recipe.width), static_cast<int>(recipe.region.height * scale));
  const Affine toPixels = Affine::From(Vec2{-recipe.region.x, recipe.region.Max().y} * scale, 0, {scale, -scale});
  const Surface surface = Wrap(picture);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> canvas(cairo_create(surface.get()), cairo_destroy);

  Skeleton skeleton(data);
  std::map<const Texture*, Picture> pages;
  for (int index : data->drawOrder) {
    const SkeletonData::Slot& slot = data->slots[index];
    const Attachment* attachment = skeleton.GetAttachment(index);
    const auto hides = [&](const std::string& part) { return slot.name.find(part) != std::string::npos; };
    if (!attachment || !attachment->sprite || std::ranges::any_of(recipe.hide, hides)) continue;
    const Texture* texture = attachment->sprite->texture.get();
    if (!pages.contains(texture)) pages[texture] = texture->Decode();
    PaintSprite(canvas.get(), *attachment->sprite, pages[texture],
                toPixels * skeleton.WorldPose(slot.bone) * attachment->placement);
  }
  return picture;
}

Picture Flatten(Picture picture, Color color) {
  for (size_t i = 0; i < picture.pixels.size(); i += 4) {
    const Color paint = Color{color.r, color.g, color.b, 1} * (picture.pixels[i + 3] * color.a);
    std::ranges::transform(std::array{paint.r, paint.g, paint.b, paint.a}, &picture.pixels[i],
                           [](float value) { return static_cast<std::uint8_t>(value); });
  }
  return picture;
}

}  // namespace

std::vector<Drawing> DrawPortraits(const Json& json, const std::vector<std::string>& packages) {
  Recipe recipe;
  ReadValue(recipe, json);
  std::vector<Drawing> drawings;
  const auto add = [&](std::string id, Picture picture) {
    const Vec2 size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    drawings.push_back({std::move(id), std::move(picture), size, {0.5f, 0.5f}, {0, 0, 0, 0}});
  };
  for (const std::string& name : packages) {
    if (!name.starts_with(recipe.folder + "/")) continue;
    for (const AssetEntry& entry : Use<Assets>().Open(name).Entries()) {
      if (entry.kind != SkeletonData::KIND) continue;
      const Picture picture = Paint(LoadAsset<SkeletonData>(name + "/" + entry.name), recipe);
      const std::string id = name.substr(recipe.folder.size() + 1);
      add(id, picture);
      for (const auto& [ending, color] : recipe.silhouettes) add(id + ending, Flatten(picture, color));
    }
  }
  return drawings;
}

}  // namespace pack
