/*
 * Builds a template by loading its document as a list of one, which gives the scene the single
 * root that Root returns. The entry's name replaces any name in the document.
 */
#include "engine/scene/object_template.h"

#include "engine/assets/package.h"
#include "engine/scene/object_loader.h"

namespace engine {

std::shared_ptr<ObjectTemplate> ObjectTemplate::Load(const AssetSource& source) {
  Json description = source.Document();
  description.Set("name", source.entry.name);
  auto loaded = std::make_shared<ObjectTemplate>();
  LoadObjects(Json::Array({std::move(description)}), loaded->scene);
  return loaded;
}

}  // namespace engine
