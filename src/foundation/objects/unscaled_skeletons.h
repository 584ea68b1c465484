#pragma once

#include "engine/skeleton/skeleton_renderer.h"

namespace TarvelonRunner {

/// A skeleton that keeps its speed in slow motion and in a pause.
class SkeletonAnimationUnscaleTime : public engine::SkeletonRenderer {
 public:
  SkeletonAnimationUnscaleTime() { unscaledTime = true; }
};

/// The same, for the interface.
class SkeletonGraphicUnscaleTime : public SkeletonAnimationUnscaleTime {};

}  // namespace TarvelonRunner
