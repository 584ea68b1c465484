#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Decodes the pictures and sounds of some packages, one in each frame, and keeps them, so that their first use does
/// not stall a run.
class AssetPreloader : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnStart() override { StartRoutine(Preload()); }

 private:
  engine::Routine Preload();

  std::vector<std::string> packages;
  std::vector<std::shared_ptr<const void>> kept;
};

}  // namespace TarvelonRunner
