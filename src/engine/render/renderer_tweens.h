#pragma once

#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace engine {

/// For any renderer: a sprite, an image, a text, a skeleton.
inline Tween TweenAlpha(Renderer& renderer, float to, float duration) {
  return TweenField(renderer, renderer.color.a, to, duration);
}

inline Tween TweenColor(Renderer& renderer, Color to, float duration) {
  return TweenField(renderer, renderer.color, to, duration);
}

}  // namespace engine
