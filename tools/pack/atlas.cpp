#include "pack/atlas.h"

#include <algorithm>
#include <climits>

namespace pack {
namespace {

using engine::Json;
using engine::Picture;

constexpr int PAGE_SIDE = 2048;
// On each side of a sprite; enough for the two mipmap levels that are drawn.
constexpr int PADDING = 4;

struct Placed {
  const NamedDrawing* sprite;
  int x = 0, y = 0;
};

bool IsOpaque(const Picture& picture) {
  for (size_t i = 3; i < picture.pixels.size(); i += 4) {
    if (picture.pixels[i] != 255) return false;
  }
  return true;
}

bool NeedsOwnTexture(const Drawing& drawing) {
  const Picture& picture = drawing.picture;
  return drawing.alone || (drawing.id.empty() && IsOpaque(picture)) ||
         std::max(picture.width, picture.height) > PAGE_SIDE - 2 * PADDING;
}

int CellSize(int pixels) {
  return (pixels + 3 * PADDING - 1) / PADDING * PADDING;
}

/// Fills a page from the top, always putting the next cell as high as it goes.
class Page {
 public:
  explicit Page(int width) : filled(width / PADDING) {}

  bool TryPlace(const NamedDrawing& sprite) {
    const int columns = CellSize(sprite.drawing.picture.width) / PADDING;
    const int cellHeight = CellSize(sprite.drawing.picture.height);
    int best = 0, top = INT_MAX;
    for (int column = 0; column + columns <= std::ssize(filled); ++column) {
      const int here = *std::max_element(&filled[column], &filled[column] + columns);
      if (here < top) best = column, top = here;
    }
    if (top > PAGE_SIDE - cellHeight) return false;
    std::fill_n(&filled[best], columns, top + cellHeight);
    placed.push_back({&sprite, (best + 1) * PADDING, top + PADDING});
    return true;
  }

  Picture Paint() const {
    Picture page(static_cast<int>(filled.size()) * PADDING, std::ranges::max(filled));
    for (const auto& [sprite, left, top] : placed) {
      // The rim is repeated into the padding, so a stretched sprite does not fade at its edge.
      const Picture& source = sprite->drawing.picture;
      for (int y = -PADDING; y < source.height + PADDING; ++y) {
        for (int x = -PADDING; x < source.width + PADDING; ++x) {
          std::copy_n(source.At(std::clamp(x, 0, source.width - 1), std::clamp(y, 0, source.height - 1)), 4,
                      page.At(left + x, top + y));
        }
      }
    }
    return page;
  }

  std::vector<Placed> placed;

 private:
  std::vector<int> filled;
};

void AddTexture(const std::string& packageName, const std::string& name, const Picture& picture,
                const std::vector<Placed>& sprites, PackageWriter& writer) {
  const Drawing& first = sprites.front().sprite->drawing;
  writer.Add({name, "texture", name + ".png",
              Json::Object({{"width", picture.width},
                            {"height", picture.height},
                            {"repeatX", first.repeatX},
                            {"repeatY", first.repeatY},
                            {"opaque", IsOpaque(picture)}})},
             picture.ToPng());

  const double width = picture.width, height = picture.height;
  for (const auto& [sprite, x, y] : sprites) {
    const Drawing& drawing = sprite->drawing;
    const Picture& own = drawing.picture;
    writer.Add({sprite->name, "sprite", "",
                Json::Object({{"texture", packageName + "/" + name},
                              {"uv", Json::Array({x / width, (y + own.height) / height, own.width / width,
                                                  -own.height / height})},
                              {"size", Json::Array({drawing.size.x, drawing.size.y})},
                              {"pivot", Json::Array({drawing.pivot.x, drawing.pivot.y})},
                              {"border", Json::Array({drawing.border.begin(), drawing.border.end()})},
                              {"ppu", drawing.pixelsPerUnit}})});
  }
}

/// Wide enough for each sprite, and about square.
int PageWidth(const std::vector<const NamedDrawing*>& sprites) {
  double area = 0;
  int widest = 0;
  for (const NamedDrawing* sprite : sprites) {
    area += CellSize(sprite->drawing.picture.width) * CellSize(sprite->drawing.picture.height);
    widest = std::max(widest, CellSize(sprite->drawing.picture.width));
  }
  return std::clamp(CellSize(static_cast<int>(std::sqrt(area) * 1.1)), widest, PAGE_SIDE);
}

}  // namespace

void AddSprites(const std::string& packageName, std::vector<NamedDrawing> sprites, PackageWriter& writer) {
  std::vector<const NamedDrawing*> shared;
  for (const NamedDrawing& sprite : sprites) {
    if (NeedsOwnTexture(sprite.drawing)) {
      AddTexture(packageName, sprite.name, sprite.drawing.picture, {{&sprite}}, writer);
    } else {
      shared.push_back(&sprite);
    }
  }

  std::ranges::stable_sort(shared, std::greater(), [](auto* sprite) { return sprite->drawing.picture.height; });
  for (int number = 1; !shared.empty(); ++number) {
    Page page(PageWidth(shared));
    std::erase_if(shared, [&](const NamedDrawing* sprite) { return page.TryPlace(*sprite); });
    AddTexture(packageName, "atlas-page-" + std::to_string(number), page.Paint(), page.placed, writer);
  }
}

}  // namespace pack
