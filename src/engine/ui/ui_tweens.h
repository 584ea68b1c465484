#pragma once

#include "engine/render/renderer_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// These have the Transform as their target, like every other move.
Tween TweenAnchoredPosition(RectTransform& rectangle, Vec2 to, float duration);
Tween TweenAnchoredX(RectTransform& rectangle, float to, float duration);
Tween TweenAnchoredY(RectTransform& rectangle, float to, float duration);

Tween TweenAlpha(CanvasGroup& group, float to, float duration);

}  // namespace engine
