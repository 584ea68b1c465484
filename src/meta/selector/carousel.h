#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollView;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

class CharactersSelectorController;

/// The selector's strip of thumbnails, on a scroll view. The centred one is large and bright; let go, the strip glides
/// to the nearest and announces it.
class Carousel : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnLateFrame() override;

  /// Takes over new thumbnails, which lie in the scroll view's content, in their order.
  void Setup(const std::vector<engine::SceneObject*>& thumbnails);
  /// Centres the strip on the profile's current character.
  void SetCurrent();

  void GoLeft() { Step(-1); }
  void GoRight() { Step(1); }
  /// An arrow that is disabled shrinks away, and one that is enabled comes back.
  void EnableBackwardButton() { EnableArrow(backwardButton, true); }
  void EnableForwardButton() { EnableArrow(forwardButton, true); }
  void DisableBackwardButton() { EnableArrow(backwardButton, false); }
  void DisableForwardButton() { EnableArrow(forwardButton, false); }

  /// The nearest item has changed.
  engine::Event<int> indexListeners;
  /// The strip has settled on that item.
  engine::Event<int> characterChangeListeners;

 private:
  struct Item {
    engine::Ref<engine::Image> image;
    float x;
  };

  void StartDrag();
  void Drag() { MoveTo(Offset()); }
  void EndDrag() { dragging = false; }
  void Step(int by);
  void Tapped(int index);
  void BackwardButtonDown() { ScaleArrow(backwardButton, ARROW_PRESSED); }
  void BackwardButtonUp() { ScaleArrow(backwardButton, 1); }
  void ForwardButtonDown() { ScaleArrow(forwardButton, ARROW_PRESSED); }
  void ForwardButtonUp() { ScaleArrow(forwardButton, 1); }

  bool IsShowing() const;
  int ThumbnailCount() const { return static_cast<int>(childrenRectInOrder.size()) - 2; }
  /// The x of the item that would be exactly in the centre.
  float Offset() const;
  /// Within the strip's ends.
  void MoveTo(float offset);
  void Shade(engine::Image& image, float distance) const;
  void UpdateMedal();
  static void EnableArrow(engine::Ref<engine::Button> arrow, bool enable);
  static void ScaleArrow(engine::Ref<engine::Button> arrow, float scale);

  static constexpr float ARROW_PRESSED = 1.2f;
  // The strip counts as settled this close to its target, and below this speed.
  static constexpr float tolerance = 40;
  static constexpr float velocityTolerance = 500;

  engine::Ref<CharactersSelectorController> charactersSelectorController;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::ScrollView> scrollRect;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Image> medalImage;
  /// The item scales between which it fades in, and between which it goes from the far tint to the near one.
  float alphaCeroScale = 0, alphaOneScale = 1;
  float backColorScale = 0, frontColorScale = 1;
  engine::Color backColor{0, 0, 0, 1};
  engine::Color frontColor;
  float snapVelocity = 5;
  engine::Ref<engine::Button> backwardButton, forwardButton;
  /// The markers beyond the first and last thumbnails.
  float limitsDistance = 0;
  engine::Asset<engine::Sprite> limitsSprite;

  /// The thumbnails, then the two markers.
  std::vector<Item> childrenRectInOrder;
  engine::Ref<engine::SceneObject> frontLimit, rearLimit;
  /// The smallest and largest x of the thumbnails.
  float minPosition = 0, maxPosition = 0;
  bool dragging = false;
  /// The target was set by a step or an announcement, not by the nearest item.
  bool manualTarget = false;
  bool showingMedal = false;
  int target = 0;
  int lastAnouncedTarget = -1;
  int prevIndex = -1;
  /// Heard as each thumbnail passes the centre, but not for the first one shown.
  SoundClip tickClip;
  engine::MixerGroup tickClipOutput;
  int activeIndex = 0;
};

}  // namespace TarvelonRunner
