/*
 * Maps four calls onto skeleton animations by name; no state is kept, so the caller must call them
 * in an order in which the animations join up.
 */
#pragma once

#include "engine/scene/component.h"

namespace engine {
class SkeletonRenderer;
}

namespace TarvelonRunner {

/// Animates the run's pause button.
class PauseButtonController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Show() { Play("intro"); }
  void ShowPause() { Play("playToPause"); }
  void ShowPlay() { Play("pauseToPlay"); }
  void Hide() { Play("outro"); }

 private:
  void Play(const char* animation);

  engine::Ref<engine::SkeletonRenderer> skeleton;
};

}  // namespace TarvelonRunner
