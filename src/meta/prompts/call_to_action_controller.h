#pragma once

#include <memory>
#include <optional>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "foundation/i18n/i18n_bundle.h"
#include "meta/prompts/call_to_action_data.h"
#include "meta/prompts/cta_actions.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

class UITextToEmoji;

/// One of the main menu's two prompt buttons. It draws a record of the catalogue, and runs its action once when tapped.
class CallToActionController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override { SetupGlowImage(); }

  void SetCallToAction(const CallToAction& newCallToAction);
  /// Draws a record and gives it its action, but no particles, animation or analytics.
  void SetDebugCallToAction(const CallToAction& newCallToAction);
  void LoadBackground(const std::string& backgroundName, bool isInteractable, const std::vector<FormatArgument>& args);
  /// These draw the held record's texts again, and start its animation again.
  void SetTexts();
  void SetAnimation();
  void Activate();

  /// Empty before the first record.
  const std::string& Name() const { return ctaName; }
  bool HasAction(std::string_view name) const { return ctaAction && ctaAction->Name() == name; }

  /// From the tap until the next record is drawn.
  bool used = false;
  engine::Event<> ActionCompleted;

 private:
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;

  std::vector<FormatArgument> Arguments() const;
  void Resize(Objects& objects, size_t count, const engine::SceneObject& original);
  void SetupGlowImage();
  void SetImages();
  void SetAction(const std::string& name);
  void SetParticles(const std::string& name);
  void Beat();
  void OnActionCompleted() { ActionCompleted.Raise(); }

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Button> backgroundButton;
  engine::Ref<UITextToEmoji> textToEmoji;
  engine::Ref<engine::SceneObject> backGlow;
  engine::Asset<engine::Sprite> glow;
  /// Their copies are put beside them.
  engine::Ref<engine::SceneObject> imageTemplate;
  engine::Ref<engine::SceneObject> textTemplate;

  std::optional<CallToAction> callToAction;
  std::string ctaName;
  std::shared_ptr<CTAAction> ctaAction;
  /// Its flow goes on when the slot is drawn anew meanwhile, as happens when the app comes back from the background.
  std::shared_ptr<CTAAction> lastActivated;
  Objects texts;
  Objects images;
  engine::Ref<engine::SceneObject> particlesObject;
};

}  // namespace TarvelonRunner
