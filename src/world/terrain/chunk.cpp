/*
 * Runs one piece of level through its repeated use. Creation collects the spawn points under its
 * ground layers, and each enabling clears what the last use left behind. While it is active, each
 * frame measures where its ends stand in the main camera's view. Visuals, spawn points and the pit
 * mask are changed by calls from outside, and validation checks that the ground meets its end
 * point and can be climbed.
 */
#include "world/terrain/chunk.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/path_terrain.h"
#include "engine/render/terrain_path.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/objects/set_renderer.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "world/terrain/chunk_object.h"

namespace TarvelonRunner {
namespace {

using engine::Color;
using engine::PathTerrain;
using engine::Vec2;

constexpr int LISTED_TYPES[] = {1, 3};
constexpr float MASK_DEPTH = -0.1f;
constexpr int MASK_ORDER = -1;
// The runner takes a climb of about 0.65 for a wall.
constexpr float STEEPEST_CLIMB = 0.45f;

void Dress(PathTerrain& layer, const Chunk::Material& material, Color tint) {
  layer.material = material;
  layer.color = tint;
}

// From (0, 0) to (2, 1) the rise of 1 exceeds 0.9 and is too steep, while a rise of 0.8 passes.
// Cliffs are exempt because they are meant as walls, and going down never counts when x increases.
bool IsTooSteep(Vec2 from, Vec2 to) {
  return !engine::IsCliff(from, to) && to.y - from.y > STEEPEST_CLIMB * (to.x - from.x);
}

}  // namespace

void Chunk::Describe(engine::Fields& fields) {
  fields.Add("type", type);
  fields.Add("threatIndex", threatIndex);
  fields.Add("runtimeType", runtimeType);
  fields.Require("mainLayers", mainLayers);
  fields.Add("caveLayers", caveLayers);
  fields.Require("parallaxLayer", parallaxLayer);
  fields.Require("endPoint", endPoint);
}

// Only the first main layer is checked. Its first point and its last must match exactly, since the
// next chunk begins at the end point.
void Chunk::Validate(engine::ContentCheck& check) {
  if (mainLayers.empty()) return check.Fail("mainLayers", "a chunk needs ground");
  const PathTerrain::PathList& paths = mainLayers.front()->Paths();
  if (paths.empty() || paths.front().empty() || paths.back().empty() || paths.front().front() != Vec2{} ||
      paths.back().back() != endPoint.XY()) {
    check.Fail("mainLayers", "the ground must run from [0, 0] to the end point");
  }
  for (const std::vector<Vec2>& path : paths) {
    // Checks the smoothed line and not the authored points, because smoothing can make a stretch
    // steeper than the points suggest.
    const std::vector<Vec2> surface = engine::SmoothPath(path);
    // Finds the first steep stretch of each path, so further ones in the same path show up only
    // once that is mended.
    if (const auto steep = std::ranges::adjacent_find(surface, IsTooSteep); steep != surface.end()) {
      check.Fail("mainLayers", "the climb at x = " + std::to_string(static_cast<int>(steep->x)) +
                                   " would kill the runner: make it gentler, or a wall");
    }
  }
}

// Spawn points are gathered from the main and parallax layers, not from the cave layers, and only
// from their direct children.
void Chunk::OnCreate() {
  for (const auto& layer : mainLayers) GatherObjects(*layer);
  GatherObjects(*parallaxLayer);
}

void Chunk::GatherObjects(const PathTerrain& layer) {
  for (int i = layer.Object().ChildCount() - 1; i >= 0; --i) {
    if (auto* spawnPoint = layer.Object().Child(i).GetComponent<ChunkObject>()) objects.push_back(spawnPoint);
  }
}

// Everything here belongs to a single use. A mask left standing would go on hiding things in the
// next one, and a set notified flag would keep the chunk from being listed again.
void Chunk::OnEnable() {
  vxCalculated = false;
  notified = false;
  DeactivateMask();
}

void Chunk::OnFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  // Without a main camera the old values stay, and vxCalculated is not raised.
  if (!camera) return;
  const engine::Vec3 start = GetTransform().Position();
  const engine::Vec3 fartherStart = parallaxLayer->GetTransform().Position();
  startPointVX = camera->WorldToViewport(start).x;
  endPointVX = camera->WorldToViewport(start + endPoint).x;
  fartherStartPointVX = camera->WorldToViewport(fartherStart).x;
  // The parallax layer has the same length as the ground, so the same end point serves; only its
  // own position makes the results differ.
  fartherEndPointVX = camera->WorldToViewport(fartherStart + endPoint).x;
  vxCalculated = true;

  // Fires once for each enabling, in the first measured frame in which the chunk's start is at or
  // beyond the left edge.
  if (!notified && startPointVX <= 0 && std::ranges::count(LISTED_TYPES, type) > 0) {
    Tarvelon::Session()->instantiatedChunksNames.push_back(Object().name);
    notified = true;
  }
}

void Chunk::ChangeVisuals(const Material& mainMaterial, const Material& caveMaterial, Color mainTint, Color caveTint,
                          Color parallaxTint) {
  UpdateMainVisuals(mainMaterial, mainTint);
  UpdateCaveVisuals(caveMaterial, caveTint);
  // The parallax layer shares the main material and differs only in its tint.
  UpdateParallaxVisuals(mainMaterial, parallaxTint);
}

void Chunk::UpdateMainVisuals(const Material& material, Color tint) {
  for (const auto& layer : mainLayers) Dress(*layer, material, tint);
}

void Chunk::UpdateCaveVisuals(const Material& material, Color tint) {
  for (const auto& layer : caveLayers) Dress(*layer, material, tint);
}

void Chunk::UpdateParallaxVisuals(const Material& material, Color tint) {
  Dress(*parallaxLayer, material, tint);
}

// Call this after the visuals are set: spawn points copy the sorting and colour of their layer
// during setup, and a later change of tint does not reach what they have placed.
void Chunk::SetupObjects() {
  for (const auto& spawnPoint : objects) spawnPoint->Setup();
}

// Needed before the next SetupObjects, which adds new instances without removing the old ones.
void Chunk::FreeObjects() {
  for (const auto& spawnPoint : objects) spawnPoint->FreeInstance();
}

void Chunk::ActivateMask() {
  // A second call while the mask stands does nothing, so there is at most one mask.
  if (maskLayer) return;
  maskLayer = &engine::SceneObject::Create("Mask", &Object());
  maskLayer->GetTransform().SetLocalPosition({0, 0, MASK_DEPTH});
  maskLayer->AddComponent<engine::TerrainMask>().terrain = mainLayers.front();
  // Held just behind the rest of its sorting layer while the pit lasts.
  maskLayer->AddComponent<SetRenderer>().sortingOrder = MASK_ORDER;
}

void Chunk::DeactivateMask() {
  if (maskLayer) maskLayer->Destroy();
  // Cleared so that ActivateMask can build a new one.
  maskLayer = nullptr;
}

}  // namespace TarvelonRunner
