#include "pack/threat_check.h"

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_template.h"
#include "foundation/utils/utils.h"
#include "pack/source_lines.h"
#include "platform/files.h"
#include "world/terrain/chunk.h"
#include "world/threats/threat_display_controller.h"
#include "world/threats/threats.h"

namespace pack {
namespace {

using namespace engine;
using namespace TarvelonRunner;

constexpr std::string_view TABLE = "title/threats";

/// The table with its entries still unread.
struct Listing {
  void Describe(Fields& fields) { fields.Require("threats", threats); }

  std::vector<Json> threats;
};

/// Whether the package is there with a chunk that the generator can lay.
bool HoldsAChunk(const std::string& package) {
  const Package* found = nullptr;
  try {
    found = &Use<Assets>().Open(package);
  } catch (const ContentError&) {
    return false;
  }
  for (const AssetEntry& entry : found->Entries()) {
    if (entry.kind == ObjectTemplate::KIND &&
        LoadAsset<ObjectTemplate>(package + "/" + entry.name)->Root().GetComponent<Chunk>()) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckThreats(const std::filesystem::path& source, Problems& problems, SourceLines& lines) {
  const std::string file = std::string(TABLE) + ".json";
  const std::optional<std::string> text = platform::ReadFile(source / file);
  if (!text) return;
  lines.Add(std::string(TABLE), file, source / file);
  const auto fault = [&](const std::string& place, const std::string& problem) {
    problems.push_back(fmt::format("{}: {}: {}", TABLE, place, problem));
  };

  Listing listing;
  try {
    ReadValue(listing, Json::Parse(*text));
  } catch (const ContentError& error) {
    problems.push_back(fmt::format("{}: {}", TABLE, error.what()));
    return;
  }
  // Each entry apart, so that a problem in one is placed at its name.
  ThreatTable table;
  const size_t before = problems.size();
  for (const Json& item : listing.threats) {
    try {
      ReadValue(table.emplace_back(), item);
    } catch (const ContentError& error) {
      fault(item["name"].IsString() ? item["name"].AsString() : "threats", error.what());
    }
  }
  // What an entry would be without the fields that it could not give is only noise.
  if (problems.size() > before) return;
  Threats::Check(table, fault);

  for (const ThreatEntry& entry : table) {
    if (entry.name.empty()) continue;
    const std::string chunks = "environments/chunks/threat/" + StringUtils::ToLower(entry.chunks);
    if (!HoldsAChunk(chunks)) fault(entry.name + ": chunks", "there is no chunk in " + chunks);
    const std::string icon = ThreatDisplayController::IconOf(entry.IconName());
    if (!Use<Assets>().Has(icon, Sprite::KIND))
      fault(entry.icon.empty() ? entry.name : entry.name + ": icon", "there is no sprite " + icon);
  }
}

}  // namespace pack
