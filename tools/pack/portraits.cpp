#include "pack/portraits.h"

#include <cairo.h>

#include <algorithm>
#include <array>

#include "engine/scene/fields.h"
#include "pack/figure.h"

namespace pack {
namespace {

using namespace engine;

struct Recipe {
  void Describe(Fields& fields) {
    fields.Add("folder", folder);
    fields.Add("pictures", pictures);
    fields.Add("sources", sources);
    fields.Add("backdrop", backdrop);
    fields.Add("hide", hide);
    fields.Add("region", region);
    fields.Require("width", width);
    fields.Add("silhouettes", silhouettes);
  }

  std::string folder;
  /// Further pictures, each a list of figures under its name.
  Asset<DataAsset> pictures;
  /// The folders that those are drawn from.
  std::vector<std::string> sources;
  Asset<Sprite> backdrop;
  /// Slots whose names contain one of these are left out.
  std::vector<std::string> hide;
  /// In world units. Without one, each picture is the square around what it shows.
  std::optional<Rect> region;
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

/// Each texture is decoded once for all the pictures of a recipe.
using Pages = std::map<decltype(Sprite::texture), Picture>;

Picture PaintRegion(const std::vector<Piece>& pieces, const Rect& region, float width, Pages& pages) {
  const float scale = width / region.width;
  Picture picture(static_cast<int>(width), static_cast<int>(std::round(region.height * scale)));
  const Affine toPixels = Affine::From(Vec2{-region.x, region.Max().y} * scale, 0, {scale, -scale});
  const Surface surface = Wrap(picture);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> canvas(cairo_create(surface.get()), cairo_destroy);
  for (const auto& [sprite, placement] : pieces) {
    if (!pages.contains(sprite->texture)) pages[sprite->texture] = sprite->texture->Decode();
    PaintSprite(canvas.get(), *sprite, pages[sprite->texture], toPixels * placement);
  }
  return picture;
}

/// Found in a trial picture, since a sprite's rectangle may be much larger than its ink.
Rect SquareAroundInk(const std::vector<Piece>& pieces, Pages& pages) {
  constexpr Rect SEARCHED{-5, -5, 10, 10};
  constexpr float PIXEL = 0.025f;
  Picture trial = PaintRegion(pieces, SEARCHED, SEARCHED.width / PIXEL, pages);
  Vec2 min = SEARCHED.Max(), max = SEARCHED.Min();
  for (int row = 0; row < trial.height; ++row) {
    for (int column = 0; column < trial.width; ++column) {
      if (trial.At(column, row)[3] == 0) continue;
      const Vec2 ink{SEARCHED.x + PIXEL * static_cast<float>(column),
                     SEARCHED.Max().y - PIXEL * static_cast<float>(row)};
      min = {std::min(min.x, ink.x), std::min(min.y, ink.y - PIXEL)};
      max = {std::max(max.x, ink.x + PIXEL), std::max(max.y, ink.y)};
    }
  }
  if (min.x > max.x) throw ContentError("the picture shows nothing");
  const Vec2 half = Vec2{0.5f, 0.5f} * std::max(max.x - min.x, max.y - min.y);
  return Rect::Between((min + max) / 2 - half, (min + max) / 2 + half);
}

Picture Paint(const std::vector<Figure>& figures, const Recipe& recipe, Pages& pages) {
  std::vector<Piece> pieces;
  if (recipe.backdrop) pieces.push_back({recipe.backdrop});
  for (const Figure& figure : figures) std::ranges::move(figure.Pieces(recipe.hide), std::back_inserter(pieces));
  return PaintRegion(pieces, recipe.region ? *recipe.region : SquareAroundInk(pieces, pages), recipe.width, pages);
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

std::vector<std::string> SourceFolders(const Json& recipe) {
  std::vector<std::string> folders;
  if (const Json* sources = recipe.Find("sources")) ReadValue(folders, *sources);
  if (const Json* folder = recipe.Find("folder")) folders.push_back(folder->AsString());
  return folders;
}

std::vector<Drawing> DrawPortraits(const Json& json, const std::vector<std::string>& packages) {
  Recipe recipe;
  ReadValue(recipe, json);
  Pages pages;
  std::vector<Drawing> drawings;
  const auto add = [&](std::string id, Picture picture) {
    const Vec2 size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    drawings.push_back({std::move(id), std::move(picture), size, {0.5f, 0.5f}, {0, 0, 0, 0}});
  };
  for (const std::string& name : packages) {
    if (!name.starts_with(recipe.folder + "/")) continue;
    for (const AssetEntry& entry : Use<Assets>().Open(name).Entries()) {
      if (entry.kind != SkeletonData::KIND) continue;
      const Picture picture = Paint({{.skeleton = LoadAsset<SkeletonData>(name + "/" + entry.name)}}, recipe, pages);
      const std::string id = name.substr(recipe.folder.size() + 1);
      add(id, picture);
      for (const auto& [ending, color] : recipe.silhouettes) add(id + ending, Flatten(picture, color));
    }
  }
  if (!recipe.pictures) return drawings;
  for (const Json::Member& member : recipe.pictures->data.Members()) {
    Within(member.key, [&] {
      std::vector<Figure> figures;
      ReadValue(figures, member.value);
      add(member.key, Paint(figures, recipe, pages));
      // They are seen one at a time, so the others need not be in memory.
      drawings.back().alone = true;
    });
  }
  return drawings;
}

}  // namespace pack
