/*
 * Steps the tweens once a frame, each by the scaled or the unscaled clock, and then drops the dead
 * ones. Tweens that belong to a sequence are passed over, and leave the list too.
 */
#include "engine/tween/tweens.h"

#include "engine/core/clock.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_state.h"

namespace engine {

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

void Tweens::OnTween() {
  // By index: callbacks add tweens, which start in the next frame.
  for (size_t i = 0, end = all.size(); i < end; ++i) {
    // This refers to the state, not to the vector's slot, so it holds when a callback makes the
    // vector grow.
    TweenState& tween = *all[i];
    if (tween.paused || tween.completed || tween.inSequence) continue;
    try {
      tween.Seek(tween.elapsed + (tween.unscaled ? Time().UnscaledDeltaTime() : Time().DeltaTime()));
    } catch (const std::exception& error) {
      tween.killed = true;
      LogFailure(nullptr, error);
    }
  }
  std::erase_if(all, [](const auto& tween) { return !tween->IsAlive() || tween->inSequence; });
}

void Tweens::ForEach(const std::function<bool(const TweenState&)>& matches, const std::function<void(Tween)>& visit) {
  for (size_t i = 0, end = all.size(); i < end; ++i) {
    if (all[i]->IsAlive() && !all[i]->inSequence && matches(*all[i])) visit(Tween(all[i].get()));
  }
}

}  // namespace engine
