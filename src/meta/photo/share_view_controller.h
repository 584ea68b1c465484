#pragma once

#include "engine/scene/component.h"

namespace engine {
class RawImage;
}

namespace TarvelonRunner {

class AnimationController;

/// The panel that shows the death photo and hands it to the share sheet.
class ShareViewController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Open();
  void Close();
  bool IsOpen() const { return open; }
  void ButtonClick_Share();

 private:
  engine::Ref<AnimationController> shareAnimationController;
  engine::Ref<engine::RawImage> deathImage;
  bool open = false;
};

/// The main menu's share button.
class AppCardComposer : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void ComposeAppCard() { Compose(); }
  /// Before a run has scored, it asks the player to play first.
  void Compose();
};

}  // namespace TarvelonRunner
