#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
}

namespace TarvelonRunner {

/// Gives the Image of its object the platform's artwork. The iOS sprite is kept for a port.
class PlatformDependentImage : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  engine::Asset<engine::Sprite> androidSprite, iOSSprite;
};

/// The same for a button, with its pressed look.
class PlatformDependentButton : public PlatformDependentImage {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  engine::Asset<engine::Sprite> androidPressedSprite, iOSPressedSprite;
};

}  // namespace TarvelonRunner
