#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Removes an object that is meant for another platform.
class PlatformDependant : public engine::Component {
 public:
  enum class Platform { ANDROID, IOS };
  friend constexpr std::string_view EnumNames(Platform) { return "ANDROID IOS"; }

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  Platform platform = Platform::ANDROID;
};

}  // namespace TarvelonRunner
