#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/core/errors.h"
#include "engine/scene/object_template.h"
#include "foundation/settings/game.h"
#include "world/terrain/chunk.h"
#include "world/threats/threats.h"

namespace TarvelonRunner {
namespace {

Game::ChunkTemplates LoadSet(const std::string& set) {
  const std::string package = "environments/chunks/" + set;
  Game::ChunkTemplates templates;
  for (const engine::AssetEntry& entry : engine::Use<engine::Assets>().Open(package).Entries()) {
    if (entry.kind != engine::ObjectTemplate::KIND) continue;
    auto loaded = engine::LoadAsset<engine::ObjectTemplate>(package + "/" + entry.name);
    if (loaded->Root().GetComponent<Chunk>()) templates.push_back(std::move(loaded));
  }
  if (templates.empty()) throw engine::ContentError("\"" + package + "\" holds no chunk");
  return templates;
}

}  // namespace

void Game::LoadChunkTemplates() {
  initialChunks = LoadSet("initial");
  restChunks = LoadSet("rest");
  billboardChunks = LoadSet("billboard");

  easyChunks = mediumChunks = hardChunks = {};
  for (const auto& chunk : LoadSet("normal")) {
    const auto rated = terrainInfo.chunksDifficulty.find(chunk->Root().name);
    const auto type = Chunk::TypeFor(rated == terrainInfo.chunksDifficulty.end() ? 0 : rated->second);
    using enum Chunk::RuntimeType;
    (type == Easy ? easyChunks : type == Medium ? mediumChunks : hardChunks).push_back(chunk);
  }

  threatChunks.clear();
  for (const std::string& hashtag : threatHashtags) {
    const Threat& threat = *Threats::WithHashtag(hashtag);
    threatChunks[threat.ChunksHash()] = LoadSet("threat/" + threat.ChunksName());
  }
}

}  // namespace TarvelonRunner
