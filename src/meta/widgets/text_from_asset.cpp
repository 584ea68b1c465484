#include "meta/widgets/text_from_asset.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace TarvelonRunner {

void TextFromAsset::Describe(engine::Fields& fields) {
  fields.Require("asset", asset);
}

void TextFromAsset::OnCreate() {
  auto& label = Object().Require<engine::Text>();
  label.SetText(asset->text);
  label.Rectangle().SetSize({label.Rectangle().Size().x, label.Layout().Bounds().height});
}

}  // namespace TarvelonRunner
