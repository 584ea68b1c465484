#pragma once

#include <memory>
#include <string_view>

#include "engine/core/event.h"

namespace TarvelonRunner {

/// What a tap on a prompt does.
class CTAAction : public engine::Tracked {
 public:
  /// The action that the catalogue calls by that name; null when there is none.
  static std::unique_ptr<CTAAction> Create(std::string_view name);

  virtual void Activate() = 0;
  /// As in the catalogue: "CTACoinBox".
  std::string_view Name() const { return name; }

  /// Raised only by an action that runs a flow of its own, when that has ended.
  engine::Event<> OnActionCompleted;

 private:
  std::string_view name;
};

/// Sends the player to the store page to rate the game. The reward follows when the app comes back.
class CTARate : public CTAAction {
 public:
  void Activate() override;
};

}  // namespace TarvelonRunner
