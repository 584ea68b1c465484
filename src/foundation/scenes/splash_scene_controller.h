#pragma once

#include "foundation/scenes/scene_controller.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// The first screen. It waits for the asset packages, warns of a weak device, connects to the back end, and lets the
/// play scene in once that has worked and it has been shown for long enough.
class SplashSceneController : public PreloaderController {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  void Intro() override;
  void Outro() override;
  bool IsReady() override;
  bool IsDone() override { return timesUp && IsReady(); }

  void StartComputation();
  void Connect();
  void SuccessfulConection() { connected = true; }
  void FailedConection();

 private:
  void WarnOfWeakDevice();

  float introTime = 0;
  float outroTime = 0;
  float minTime = 0;
  /// The delays before the gears and the picture appear.
  float loadingTime = 0;
  float imageTime = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::CanvasGroup> gearsCanvasGroup;
  engine::Ref<engine::CanvasGroup> imageCanvasGroup;

  bool computationStarted = false;
  bool connected = false;
  bool timesUp = false;
  float showingTime = 0;
};

}  // namespace TarvelonRunner
