#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Keeps the manager scene's camera only until the asset packages are open.
class ManagerSceneCameraController : public engine::Component {
 public:
  void OnFrame() override;
};

/// Hands over to the scene of build index 1 once its first frame has been drawn.
class OBBLoader : public engine::Component {
 public:
  void OnStart() override { StartRoutine(HandOver()); }

 private:
  engine::Routine HandOver();
};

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
