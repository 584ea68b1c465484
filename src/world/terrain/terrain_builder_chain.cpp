/*
 * Makes the chunks, links them into the chain and takes them back for reuse. Copies are made at
 * the start and wait, inactive, in free lists by kind; laying one removes it from its list, and
 * recycling returns it by the kind stored on it, so a copy is never laid twice at once. The states
 * call the two adding methods every frame and rely on their result, which is true only when a
 * chunk was really laid.
 */
#include "engine/core/random.h"
#include "engine/scene/object_template.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threat.h"

namespace TarvelonRunner {
namespace {

using Kind = Chunk::RuntimeType;

// Copies per template, so 4 rest templates give 20 rest chunks to draw from.
constexpr int NORMAL_COPIES = 3;
constexpr int REST_COPIES = 5;
constexpr int BILLBOARD_COPIES = 3;
constexpr int THREAT_COPIES = 5;
// Tried in this order when a kind's own list is empty. Billboard and threat chunks are left out,
// so they never stand in for another kind.
constexpr Kind FALLBACKS[] = {Kind::Rest, Kind::Easy, Kind::Medium, Kind::Hard};

constexpr engine::Vec3 FIRST_POSITION{-5, 0, 0};
// Across the view, where a chunk's far end makes the generator act.
constexpr float APPEND_AT = 1.05f;
// In view widths, with 0 at the left edge: a chunk goes once its end is more than 0.6 of a view
// behind that edge.
constexpr float RECYCLE_AT = -0.6f;

/// Inactive, to be enabled where it is laid.
Chunk& CopyOf(const engine::SceneObject& original) {
  engine::SceneObject& copy = engine::Instantiate(original);
  copy.SetActive(false);
  return copy.Require<Chunk>();
}

}  // namespace

void TerrainBuilder::MakeFreeLists() {
  const auto makeCopies = [this](const auto& templates, int copies, Kind kind, int threatIndex = -1) {
    ChunkList& freeList = kind == Kind::Threat ? freeThreatsChunks[threatIndex] : freeChunks[kind];
    for (const auto& original : templates) {
      for (int i = 0; i < copies; ++i) {
        Chunk& copy = CopyOf(original->Root());
        // RecycleOldest finds the way back to the right list by these two values.
        copy.runtimeType = kind;
        copy.threatIndex = threatIndex;
        freeList.push_back(&copy);
        allChunks.push_back(&copy);
      }
    }
  };
  const Game& game = *Tarvelon::Game();
  makeCopies(game.easyChunks, NORMAL_COPIES, Kind::Easy);
  makeCopies(game.mediumChunks, NORMAL_COPIES, Kind::Medium);
  makeCopies(game.hardChunks, NORMAL_COPIES, Kind::Hard);
  makeCopies(game.restChunks, REST_COPIES, Kind::Rest);
  makeCopies(game.billboardChunks, BILLBOARD_COPIES, Kind::Billboard);
  // The key must equal what the threat's ChunksHash() returns, because CandidatesFor looks the
  // list up by that.
  for (const auto& [key, templates] : game.threatChunks) makeCopies(templates, THREAT_COPIES, Kind::Threat, key);
}

void TerrainBuilder::LayInitialChunks() {
  const engine::SceneObject& original = engine::Random().Pick(Tarvelon::Game()->initialChunks)->Root();
  Chunk& initialChunk0 = CopyOf(original);
  Chunk& initialChunk1 = CopyOf(original);
  initialChunk0.GetTransform().SetPosition(FIRST_POSITION);
  // Puts the second copy to the left, ending where the first begins: with an endPoint of (20, 0,
  // 0) it stands at x = -25 and ends at -5.
  initialChunk1.GetTransform().SetPosition(FIRST_POSITION - initialChunk0.endPoint);
  // Enabled where they stand, in their colours, as every chunk is laid.
  for (Chunk* chunk : {&initialChunk0, &initialChunk1}) {
    Recolor(*chunk);
    chunk->Object().SetActive(true);
  }
  initialChunk0.SetupObjects();
  // Left to right: recycling takes from the front and appending builds on the back.
  chunks = {&initialChunk1, &initialChunk0};
}

bool TerrainBuilder::NeedsChunk() const {
  // While the newest chunk's place in the view is not yet calculated, the chain waits instead of
  // growing on a stale figure.
  return chunks.back()->VXCalculated() && chunks.back()->FartherEndPointVX() <= APPEND_AT;
}

// Never returns an empty list, but it may be another kind's, so the caller must erase its pick
// from the list returned. Kind::Threat needs a current threat.
TerrainBuilder::ChunkList& TerrainBuilder::CandidatesFor(Kind type) {
  ChunkList& own = type == Kind::Threat ? freeThreatsChunks[currentThreat->ChunksHash()] : freeChunks[type];
  if (!own.empty()) return own;
  for (Kind fallback : FALLBACKS) {
    if (!freeChunks[fallback].empty()) return freeChunks[fallback];
  }
  // Every copy is in the chain, and the ground must go on all the same.
  Chunk& extra = CopyOf(engine::Random().Pick(Tarvelon::Game()->restChunks)->Root());
  // Marked as rest, so that it joins the rest list for good once it is recycled.
  extra.runtimeType = Kind::Rest;
  freeChunks[Kind::Rest].push_back(&extra);
  return freeChunks[Kind::Rest];
}

bool TerrainBuilder::AddChunkFromList(Kind type) {
  if (!NeedsChunk()) return false;
  ChunkList& candidates = CandidatesFor(type);
  Chunk& chunk = *engine::Random().Pick(candidates);
  std::erase(candidates, &chunk);
  Recolor(chunk);
  Append(chunk);
  return true;
}

// For the scene's own lesson and passage chunks, which come from no free list. Cave chunks match
// neither branch and keep their look.
bool TerrainBuilder::AddChunk(Chunk& chunk) {
  if (!NeedsChunk()) return false;
  if (jumpTutorialChunk == &chunk || longJumpTutorialChunk == &chunk) {
    Recolor(chunk);
  } else if (changeEnterChunk == &chunk || changeExitChunk == &chunk) {
    chunk.UpdateParallaxVisuals(mainMaterial, parallaxTint);
  }
  Append(chunk);
  return true;
}

void TerrainBuilder::Recolor(Chunk& chunk) const {
  chunk.ChangeVisuals(mainMaterial, caveMaterial, mainTint, caveTint, parallaxTint);
}

void TerrainBuilder::Append(Chunk& chunk) {
  // Placed first, so that its objects find the ground and the camera where they will stand.
  const Chunk& last = *chunks.back();
  // A last chunk at x = 40 with an endPoint of 20 puts the next at 59.4.
  chunk.GetTransform().SetPosition(last.GetTransform().Position() + last.endPoint - engine::Vec3{CHUNK_OVERLAP, 0, 0});
  chunk.Object().SetActive(true);
  chunk.SetupObjects();
  chunks.push_back(&chunk);
}

void TerrainBuilder::RecycleOldest() {
  Chunk& oldest = *chunks.front();
  // The last chunk stays however far behind it is: the next one is laid from its end.
  if (chunks.size() < 2 || !oldest.VXCalculated() || oldest.FartherEndPointVX() >= RECYCLE_AT) return;
  // The threat must let go of the chunk before its objects are freed and it is switched off.
  if (currentThreat) currentThreat->LeaveChunk(oldest);
  oldest.FreeObjects();
  oldest.Object().SetActive(false);
  chunks.erase(chunks.begin());
  if (oldest.runtimeType == Kind::Threat) {
    freeThreatsChunks[oldest.threatIndex].push_back(&oldest);
  } else if (oldest.runtimeType != Kind::Invalid) {
    freeChunks[oldest.runtimeType].push_back(&oldest);
  }
}

}  // namespace TarvelonRunner
