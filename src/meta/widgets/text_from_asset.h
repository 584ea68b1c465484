#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/assets.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Fills the Text of its object with a text file, and makes it as high as that needs, for a scroll view.
class TextFromAsset : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  engine::Asset<engine::TextAsset> asset;
};

}  // namespace TarvelonRunner
