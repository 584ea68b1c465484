#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "foundation/sound/sound.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// The banner that slides down to announce a threat, with its icon and the name of the viewer who sent it.
class ThreatDisplayController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  /// The address of a threat's icon, by its name.
  static std::string IconOf(const std::string& icon);

  void Setup(const std::string& threatHash, const std::string& fromUsername);
  void Open();
  void Close();

 private:
  static constexpr float HIDDEN_Y = 400;
  static constexpr float SLIDE_SECONDS = 0.3f;

  void Slide(engine::Vec2 to, engine::Ease ease);

  /// Content places it where it is shown.
  engine::Ref<engine::RectTransform> threatDisplayTransform;
  engine::Ref<engine::Image> threatIconImage;
  /// Its parent is the row that is hidden when there is no sender.
  engine::Ref<engine::Text> threatFromUsernameLabel;
  /// Heard as the banner comes down.
  SoundClip warningClip;
  engine::MixerGroup warningClipOutput;

  engine::Vec2 threatDisplayInPosition;
  engine::Vec2 threatDisplayOutPosition;
};

}  // namespace TarvelonRunner
