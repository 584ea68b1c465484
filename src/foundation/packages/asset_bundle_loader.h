#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Opens every asset package at start-up, and says when they can be read. A package that cannot be opened ends the
/// app with a message that names it.
class AssetBundleLoader : public engine::Component {
 public:
  void OnCreate() override { StartRoutine(OpenPackages()); }

  bool BundlesLoaded() const { return bundlesLoaded; }

  /// Raised only once, so whoever may start later tests `BundlesLoaded` too.
  engine::Event<> bundlesLoadedListeners;

 private:
  engine::Routine OpenPackages();

  bool bundlesLoaded = false;
};

}  // namespace TarvelonRunner
