/*
 * Binds the title data's environments and their tints to records, and gives each environment a
 * hashed handle.
 */
#include "foundation/settings/terrain_info.h"

#include "engine/core/hash.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

// Channels start at 0, alpha included, so an unset tint is fully transparent.
void TerrainEnvironmentData::Tint::Describe(engine::Fields& fields) {
  fields.Add("r", color.r);
  fields.Add("g", color.g);
  fields.Add("b", color.b);
  fields.Add("a", color.a);
}

void TerrainEnvironmentData::Describe(engine::Fields& fields) {
  fields.Add("name", name);
  fields.Add("fogTint", fogTint);
  fields.Add("mainLayerTint", mainLayerTint);
  fields.Add("caveLayerTint", caveLayerTint);
  fields.Add("parallaxLayerTint", parallaxLayerTint);
  fields.Add("caveTint", caveTint);
}

void TerrainEnvironmentDataList::Describe(engine::Fields& fields) {
  fields.Add("environments", environments);
}

// Game passes the name in lower case while the data keeps its spelling: "Cave" has the handle
// "cave".
TerrainEnvironment::TerrainEnvironment(std::string name, TerrainEnvironmentData data)
    : handler(std::move(name)), handlerHash(engine::Hash(handler)), data(std::move(data)) {}

}  // namespace TarvelonRunner
