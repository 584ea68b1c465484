#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class PathTerrain;
struct TerrainMaterial;
}  // namespace engine

namespace TarvelonRunner {

class ChunkObject;

/// One piece of the level: its layers of ground, and spawn points that are filled anew each time it is laid.
class Chunk : public engine::Component {
 public:
  using Material = engine::Asset<engine::TerrainMaterial>;
  /// Names the free list that a copy goes back to.
  enum class RuntimeType { Invalid, Easy, Medium, Hard, Rest, Threat, Billboard };

  /// For a difficulty from 0 to 1.
  static constexpr RuntimeType TypeFor(float difficulty) {
    return difficulty <= 0.3f ? RuntimeType::Easy : difficulty <= 0.6f ? RuntimeType::Medium : RuntimeType::Hard;
  }

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  void ChangeVisuals(const Material& mainMaterial, const Material& caveMaterial, engine::Color mainTint,
                     engine::Color caveTint, engine::Color parallaxTint);
  void UpdateMainVisuals(const Material& material, engine::Color tint);
  void UpdateCaveVisuals(const Material& material, engine::Color tint);
  void UpdateParallaxVisuals(const Material& material, engine::Color tint);

  void SetupObjects();
  void FreeObjects();

  /// Lets the ground hide whatever falls into one of its pits, until the chunk is laid again.
  void ActivateMask();
  void DeactivateMask();

  /// False from the chunk's activation until its first frame; the four values below are stale until then.
  bool VXCalculated() const { return vxCalculated; }
  /// Across the main camera's view: 0 at its left edge, 1 at its right.
  float StartPointVX() const { return startPointVX; }
  float EndPointVX() const { return endPointVX; }
  /// The same for the parallax layer, which comes into view sooner and leaves it later.
  float FartherStartPointVX() const { return fartherStartPointVX; }
  float FartherEndPointVX() const { return fartherEndPointVX; }

  /// From the chunk's position to where the next one begins.
  engine::Vec3 endPoint;
  RuntimeType runtimeType = RuntimeType::Invalid;
  /// For a threat's chunk, the key of its set.
  int threatIndex = -1;

 private:
  void GatherObjects(const engine::PathTerrain& layer);

  /// Chunks of type 1 and 3 are listed in the run's analytics.
  int type = -1;
  std::vector<engine::Ref<engine::PathTerrain>> mainLayers;
  std::vector<engine::Ref<engine::PathTerrain>> caveLayers;
  engine::Ref<engine::PathTerrain> parallaxLayer;

  engine::Ref<engine::SceneObject> maskLayer;
  std::vector<engine::Ref<ChunkObject>> objects;
  float startPointVX = 0;
  float endPointVX = 0;
  float fartherStartPointVX = 0;
  float fartherEndPointVX = 0;
  bool vxCalculated = false;
  bool notified = false;
};

constexpr std::string_view EnumNames(Chunk::RuntimeType) {
  return "invalid easy medium hard rest threat billboard";
}

}  // namespace TarvelonRunner
