#include "engine/core/errors.h"
#include "engine/scene/object_template.h"
#include "foundation/packages/asset_package_store.h"
#include "foundation/settings/game.h"
#include "world/terrain/chunk.h"
#include "world/threats/threats.h"

namespace TarvelonRunner {
namespace {

Game::ChunkTemplates LoadSet(const std::string& set) {
  const std::string package = "environments/chunks/" + set;
  Game::ChunkTemplates templates;
  for (auto& loaded : AssetPackageStore::LoadAllAssets<engine::ObjectTemplate>(package)) {
    // The initial set too: the generator can lay nothing but a chunk.
    if (loaded->Root().GetComponent<Chunk>()) templates.push_back(std::move(loaded));
  }
  // The generator cannot lay a run without any one of the sets, so an empty set fails the title data at once.
  if (templates.empty()) throw engine::ContentError("\"" + package + "\" holds no chunk");
  return templates;
}

}  // namespace

const std::vector<std::string>& Game::ThreatHashtags() const {
  return Threats::Hashtags();
}

void Game::LoadChunkTemplates() {
  initialChunks = LoadSet("initial");

  easyChunks = mediumChunks = hardChunks = {};
  for (const auto& chunk : LoadSet("normal")) {
    const auto rated = terrainInfo.chunksDifficulty.find(chunk->Root().name);
    const auto type = Chunk::TypeFor(rated == terrainInfo.chunksDifficulty.end() ? 0 : rated->second);
    using enum Chunk::RuntimeType;
    (type == Easy ? easyChunks : type == Medium ? mediumChunks : hardChunks).push_back(chunk);
  }
  restChunks = LoadSet("rest");

  // Threats that share a chunk set share its list.
  threatChunks.clear();
  for (const Threat* threat : Threats::ALL) {
    if (!threatChunks.contains(threat->ChunksHash()))
      threatChunks[threat->ChunksHash()] = LoadSet("threat/" + threat->ChunksName());
  }
  billboardChunks = LoadSet("billboard");
}

}  // namespace TarvelonRunner
