/*
 * Makes a mark invisible and enlarged at once, then starts two independent delayed tweens, one for
 * its alpha and one for its scale.
 */
#include "meta/widgets/stamp.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace TarvelonRunner {

void Stamp(engine::Image& mark, float fadeDelay, float pressDelay) {
  constexpr float FADE_TIME = 0.1f, PRESS_TIME = 0.2f, RAISED_SCALE = 1.3f;
  // Tweens of an earlier call would otherwise go on changing the same alpha and scale.
  engine::KillTweens(mark);
  engine::KillTweens(mark.GetTransform());
  mark.color.a = 0;
  mark.GetTransform().SetLocalScale(RAISED_SCALE);
  engine::TweenAlpha(mark, 1, FADE_TIME).SetDelay(fadeDelay);
  // InBack first swells a little past 1.3 before it drops to 1. With a `pressDelay` of 0.5 the
  // press ends at 0.7 s.
  engine::TweenScale(mark.GetTransform(), 1.0f, PRESS_TIME).SetEase(engine::Ease::InBack).SetDelay(pressDelay);
}

}  // namespace TarvelonRunner
