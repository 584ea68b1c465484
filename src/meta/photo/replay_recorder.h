#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

namespace TarvelonRunner {

/// Takes the photo of each death, and writes it to a file when the run ends.
class ReplayRecorder : public engine::Component {
 public:
  static constexpr int WIDTH = 1375, HEIGHT = 720;

  /// The last photo, which outlasts the scene; null before the first.
  static engine::Asset<engine::Texture> Texture();
  /// The name, and the whole path, of the file of the last photo that was saved.
  static std::string lastFilename();
  static std::string lastImageFullPath();

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;

  /// After `delay` seconds of game time.
  void TakeScreenshot(float delay) { StartRoutine(TakeScreenshotInternal(delay)); }
  engine::Routine TakeScreenshotInternal(float delay);
  /// A photo that is missing or cannot be written is only logged.
  void SaveScreenShot();

 private:
  engine::Ref<engine::Camera> screenCamera;
};

}  // namespace TarvelonRunner
