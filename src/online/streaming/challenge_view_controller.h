#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace TarvelonRunner {

class AnimationController;

/// Tells a streaming player, in the main menu, that they are on the air.
class ChallengeViewController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Open();
  void Close();

 private:
  engine::Routine Blink();

  engine::Ref<AnimationController> twitchIconAnimationController;
  engine::Ref<AnimationController> recIconAnimationController;
  /// Where viewers find the channel.
  engine::Ref<engine::Text> addressLabel;
  engine::TaskHandle recAnimation;
};

}  // namespace TarvelonRunner
