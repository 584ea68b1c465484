#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "platform/files.h"

namespace TarvelonRunner::test {

/// The table of threats as the game ships it.
inline engine::Json ShippedThreatTable() {
  return engine::Json::Parse(*platform::ReadFile(platform::ShareFolder() / "title" / "threats.json"));
}

/// The shipped table with one threat more, which the table alone makes: "gold-star", one chunk of the bear traps'
/// set under their icon, which viewers send as "STAR", ranked after every other word.
inline engine::Json TableWithAStar() {
  engine::Json table = ShippedThreatTable();
  std::vector<engine::Json>& threats = table.Find("threats")->Items();
  int rank = 0;
  for (const engine::Json& threat : threats) {
    if (const engine::Json* viewers = threat.Find("viewers")) rank = std::max(rank, viewers->At("rank").AsInt());
  }
  engine::Json star = engine::Json::Parse(R"({
      "name": "gold-star", "chunks": "beartrap", "icon": "beartrap", "behaviour": "one-chunk",
      "viewers": {"word": "STAR",
                  "label": {"en": "Stars", "es": "Estrellas", "pt": "Estrelas", "de": "Sterne", "it": "Stelle",
                            "fr": "Étoiles"}}})");
  star.Find("viewers")->Set("rank", rank + 1);
  threats.push_back(std::move(star));
  return table;
}

/// The names of the table's threats that are one chunk of their set.
inline std::vector<std::string> OneChunkThreatsOfTheTable() {
  std::vector<std::string> names;
  const engine::Json table = ShippedThreatTable();
  for (const engine::Json& threat : table.At("threats").Items()) {
    if (threat.At("behaviour").AsString() == "one-chunk") names.push_back(threat.At("name").AsString());
  }
  return names;
}

}  // namespace TarvelonRunner::test
