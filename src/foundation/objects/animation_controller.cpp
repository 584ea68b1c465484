#include "foundation/objects/animation_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

void AnimationController::Describe(engine::Fields& fields) {
  fields.Add("keys", keys);
  fields.Add("tweens", tweens);
  fields.Operation("PlayAnimation", this, &AnimationController::Play);
  fields.Operation("Stop", this, &AnimationController::Stop);
}

const std::map<std::string, engine::Tween>& AnimationController::Animations() {
  for (size_t i = animations.size(); i < std::min(keys.size(), tweens.size()); ++i) {
    if (animations.contains(keys[i])) throw engine::ContentError("the key \"" + keys[i] + "\" is given twice");
    animations[keys[i]] = tweens[i].Create(*this).SetId(Object().name + keys[i]);
  }
  return animations;
}

void AnimationController::PlayAnimation(const std::string& animationKey, std::function<void()> onFinishedCallback,
                                        bool /*animationFromCurrentState*/) {
  if (animationKey.empty()) return;
  Stop();
  if (!Animations().contains(animationKey)) return engine::LogError("{} key does not exist", animationKey);
  Object().SetActive(true);
  // At once, and not only once its delay is over: the stop above has put the object back where the animation before
  // began, which may be the very pose that this one is meant to leave, such as a panel shown before it fades in.
  tweens[std::ranges::find(keys, animationKey) - keys.begin()].ShowStart(*this);
  played = animations[animationKey].OnComplete(std::move(onFinishedCallback));
  engine::PlayTweens(Object().name + animationKey);
}

void AnimationController::Stop() {
  // The one under way ends as it would, and says so; the others only pass through their ends, with no word from an
  // earlier play.
  std::exchange(played, {}).Complete();
  for (auto& [key, tween] : animations) {
    tween.OnComplete({});
    tween.Complete();
    tween.Rewind();
  }
}

}  // namespace TarvelonRunner
