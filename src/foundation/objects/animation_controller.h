#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/objects/tween_animation.h"

namespace TarvelonRunner {

/// Plays a view's tweens by name, such as "open" and "close". `keys` and `tweens` are paired by index.
class AnimationController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnDestroy() override { Stop(); }

  /// Built on first use. Each tween's id is the object's name followed by its key.
  const std::map<std::string, engine::Tween>& Animations();
  /// Activates the object. An unknown key is logged as an error. `onFinishedCallback` runs once, when the animation is
  /// over. `animationFromCurrentState` changes nothing: every tween starts from the pose that it was set up with.
  void PlayAnimation(const std::string& animationKey, std::function<void()> onFinishedCallback = {},
                     bool animationFromCurrentState = false);
  /// Completes every animation, and puts each back to its start.
  void Stop();

 private:
  void Play(const std::string& animationKey) { PlayAnimation(animationKey); }

  std::vector<std::string> keys;
  std::vector<TweenAnimation> tweens;

  std::map<std::string, engine::Tween> animations;
  engine::Tween played;
};

}  // namespace TarvelonRunner
