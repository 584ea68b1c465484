#pragma once

#include <string>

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

/// Picks the sprite of its object's SpriteRenderer by the game mode in which it starts.
class ChangeSpriteBasedOnGameMode : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override;

 private:
  engine::Asset<engine::Sprite> runnerSprite, challengeSprite;
};

/// Opens an address in the browser.
class Hyperlink : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OpenURL();

 private:
  std::string url;
};

/// Asks whether to leave the game, and does.
class ExitGameButton : public engine::Component {
 public:
  static void AskToQuit();

  void Describe(engine::Fields& fields) override;
  void ShowDialog() { AskToQuit(); }
};

/// A marker without behaviour.
class UIRefreshCTAValues : public engine::Component {};

}  // namespace TarvelonRunner
