/*
 * Adds keys that tell which environment, chunk and threat the runner is facing. Each reading
 * searches the world or the session afresh, and what is absent reads as the word "none", or false
 * for threatActive, instead of null.
 */
#include "engine/scene/world.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "playtest/scenario.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threat.h"

namespace playtest {

using namespace TarvelonRunner;

namespace {

const TerrainBuilder* Builder() {
  return engine::Use<engine::World>().FindComponent<TerrainBuilder>();
}

const Threat* CurrentThreat() {
  return Builder() ? Builder()->CurrentThreat() : nullptr;
}

/// The chunk in the middle of the view.
std::string ChunkInView() {
  if (!Builder()) return "none";
  for (const auto& chunk : Builder()->Chunks()) {
    // Takes the first chunk that ends beyond the middle, so it counts on Chunks() running in the
    // direction of the track. A chunk whose VX is not calculated yet is passed over.
    if (chunk->VXCalculated() && chunk->EndPointVX() > 0.5f) return chunk->Object().name;
  }
  return "none";
}

}  // namespace

void AddTerrainSteps(Scenario& scenario) {
  scenario.AddKey("environment", [](auto&) {
    const TerrainEnvironment* environment = Tarvelon::Session() ? Tarvelon::Session()->Environment() : nullptr;
    return environment ? environment->Handler() : "none";
  });
  scenario.AddKey("chunk", [](auto&) { return ChunkInView(); });
  scenario.AddKey("threat", [](auto&) { return CurrentThreat() ? CurrentThreat()->Hashtag() : "none"; });
  scenario.AddKey("threatActive",
                  [](auto&) { return CurrentThreat() && CurrentThreat()->CurrentState() == Threat::State::ACTIVE; });
}

}  // namespace playtest
