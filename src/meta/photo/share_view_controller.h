#pragma once

#include "engine/scene/bound_event.h"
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
  /// After a run that scored, the flow shows its photo to share (`onShare`); before one, it asks the player to play
  /// first.
  void Compose();

 private:
  engine::BoundEvent onShare;
};

}  // namespace TarvelonRunner
