#pragma once

#include <string>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Shows a character in a menu, whole and idling, with the SkeletonRenderer of its object.
class CharacterRagdollUI : public engine::Component {
 public:
  /// A character without a skeleton is logged, and the preview stays as it was.
  void SetSkeleton(const std::string& characterHandler);
  void UnloadAssets();
  /// Hides the wounds, the bones and the faces of pain.
  void InitialStateSetup();
};

}  // namespace TarvelonRunner
