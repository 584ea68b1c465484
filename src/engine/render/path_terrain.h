#pragma once

#include <optional>

#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {

/// How ground looks (".material.json").
struct TerrainMaterial {
  static constexpr std::string_view KIND = "material";
  static std::shared_ptr<TerrainMaterial> Load(const AssetSource& source);
  void Describe(Fields& fields);

  /// Repeats both ways.
  Asset<Sprite> fill;
  /// Repeats along the surface, with its pivot on it; and the same for ceilings.
  Asset<Sprite> edge;
  Asset<Sprite> ceilingEdge;
  /// The fill darkens to this colour over that many units below the object.
  Color shade;
  float shadeDepth = 8;
  /// The line down cliffs.
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0.1f;
  /// The one colour of ground that is drawn as a silhouette.
  Color silhouette;
};

/// Ground (or a ceiling) along paths of a few points each; gaps lie between the paths. Its edge is fixed to the world,
/// so pieces laid end to end have no seam there; its fill moves with the object, shifted by `fillOffset`. An
/// EdgeCollider on the same object gets its shape. Without a material it is invisible.
class PathTerrain : public Renderer {
 public:
  using PathList = std::vector<std::vector<Vec2>>;

  void Describe(Fields& fields) override;
  void Validate(ContentCheck& check) override;
  void OnCreate() override;
  void Draw(Painter& painter) override;

  /// Hides what is drawn later, and deeper than the painter's place, behind this ground.
  void DrawAsMask(Painter& painter);

  /// The points as content gives them.
  const PathList& Paths() const { return paths; }
  /// Of the surface, in local coordinates; none over a gap, or before the component is created.
  std::optional<float> HeightAt(float x) const;
  /// The size of one tile of the fill, in world units; none without a material.
  std::optional<Vec2> FillTile() const;

  Asset<TerrainMaterial> material;
  /// In tiles.
  Vec2 fillOffset;
  /// Draws the textures larger or smaller than their sprites' own size.
  float textureScale = 1;

 private:
  void RebuildIfChanged();
  void AddSegment(Vec2 from, Vec2 to);
  const Sprite* Edge() const;
  Vec2 TileOf(const Sprite& sprite) const { return sprite.WorldRect().Size() * textureScale; }

  std::vector<std::vector<Vec2>> paths;
  /// How far the fill reaches below the object or, for a ceiling, above it.
  float thickness = 40;
  bool ceiling = false;
  /// Without textures and lines, so that scenery is not taken for the track.
  bool silhouette = false;

  /// Quads with the stretch of x that each covers, so that those out of view cost nothing to draw.
  struct Strip {
    void Add(const Mesh::Vertex& a, const Mesh::Vertex& b, const Mesh::Vertex& c, const Mesh::Vertex& d);
    void Clear();
    void Draw(Painter& painter, const Texture& texture, Color color, Blend blend = Blend::Normal,
              Vec2 uvOffset = {}) const;

    Mesh mesh;
    /// Each quad's least and greatest x.
    std::vector<Vec2> reach;
  };

  std::vector<std::vector<Vec2>> surfaces;
  Rect bounds;
  Asset<TerrainMaterial> builtMaterial;
  float builtScale = 0;
  Strip fillStrip, edgeStrip, outlineStrip;
};

/// Makes what falls into a pit vanish behind the ground: it hides every renderer that comes later in the drawing order
/// and lies deeper than this object, wherever `terrain` is.
class TerrainMask : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(Painter& painter) override;

  Ref<PathTerrain> terrain;
};

}  // namespace engine
