#pragma once

#include <string>

#include "engine/core/event.h"

namespace engine {
class Engine;
}

namespace platform {

/// Stands in for a phone's app store: its page is a sheet, and the game is in the background until that is closed.
class AppStore {
 public:
  explicit AppStore(engine::Engine& engine) : engine(engine) {}

  /// Takes a "market://" address.
  void Open(const std::string& url);
  void Close();
  /// That of the page that is open, else empty.
  const std::string& Url() const { return openUrl; }

  engine::Event<> opened;
  /// Makes `Open` do nothing, as on a phone without a store.
  bool fails = false;

 private:
  engine::Engine& engine;
  std::string openUrl;
};

}  // namespace platform
