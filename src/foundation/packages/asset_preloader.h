#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Decodes the pictures and sounds of some packages, one in each frame, and keeps them, so that their first use does
/// not stall a run. Of the packages it holds, it keeps the pictures without decoding them: what uses them sends them
/// to the device ahead, and lets them go.
class AssetPreloader : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnStart() override { StartRoutine(Preload()); }

 private:
  engine::Routine Preload();

  std::vector<std::string> packages;
  std::vector<std::string> held;
  std::vector<std::shared_ptr<const void>> kept;
};

}  // namespace TarvelonRunner
