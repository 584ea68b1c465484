#pragma once

#include "foundation/scenes/scene_controller.h"

namespace engine {
class CanvasGroup;
class SkeletonRenderer;
struct Animation;
}  // namespace engine

namespace TarvelonRunner {

/// The loading scene, which covers every reload of the play scene with a short animation.
class PreloaderSceneController : public PreloaderController {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override;

  void Intro() override;
  void Outro() override;
  bool IsReady() override { return done; }
  bool IsDone() override { return done; }

  engine::Ref<engine::CanvasGroup> Loading() const { return m_Loading; }

 private:
  void IntroAnimationEnded(const engine::Animation&);

  float introTime = 0;
  float outroTime = 0;
  engine::Ref<engine::SkeletonRenderer> loadingSkeleton;
  engine::Ref<engine::CanvasGroup> m_Loading;
  bool done = false;
};

}  // namespace TarvelonRunner
