/*
 * Passes the chosen language to the translation manager and slides a highlight to the matching
 * label. ChangeLanguage does not touch the highlight itself: the manager's change event leads to
 * CultureChanged, so a change made elsewhere moves it too while the component is enabled.
 */
#include "meta/settings/languages_selector_controller.h"

#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {
namespace {

// Followed by the language's name it gives the label's object name, both in Validate and in the
// search for the label.
constexpr const char* LABEL_PREFIX = "language_";

}  // namespace

void LanguagesSelectorController::Describe(engine::Fields& fields) {
  fields.Require("activeBackgroundTransform", activeBackgroundTransform);
  fields.Operation("ChangeLanguage", this, &LanguagesSelectorController::ChangeLanguage);
}

void LanguagesSelectorController::Validate(engine::ContentCheck& check) {
  for (int i = 0; i < Object().ChildCount(); ++i) {
    const std::string& name = Object().Child(i).name;
    if (name.starts_with(LABEL_PREFIX)) check.Declare(I18NBundle::PICKER_LABEL, name);
  }
}

void LanguagesSelectorController::OnEnable() {
  Tarvelon::I18N()->cultureChangeListeners.Add(this, &LanguagesSelectorController::CultureChanged);
}

void LanguagesSelectorController::OnDisable() {
  // The manager may already be gone when the scene is torn down.
  if (Tarvelon::I18N()) Tarvelon::I18N()->cultureChangeListeners.RemoveAll(this);
}

void LanguagesSelectorController::ChangeLanguage(const std::string& cultureInfoName) {
  Tarvelon::I18N()->Setup(cultureInfoName);
}

void LanguagesSelectorController::CultureChanged(const std::string& cultureInfoName) {
  constexpr float MOVE_TIME = 0.3f;  // seconds
  // Null both when there is no such child and when the child has no rectangle; for "fr" it looks
  // for "language_fr".
  const auto labelOf = [this](const std::string& culture) {
    const engine::SceneObject* found = Object().Find(LABEL_PREFIX + culture);
    return found ? found->GetComponent<engine::RectTransform>() : nullptr;
  };
  engine::RectTransform* label = labelOf(cultureInfoName);
  if (!label) label = labelOf(I18NBundle::BASE_LANGUAGE);
  // With neither the language's label nor the base language's, the highlight stays where it is.
  if (!label) return;
  // In the parent's coordinates, as the whole picker may be sliding.
  engine::RectTransform* highlight = activeBackgroundTransform.Get();
  // A second change within the 0.3 seconds finds the first move still running, so that one is
  // stopped before the new ones start.
  engine::KillTweens(*highlight);
  engine::TweenLocalPosition(highlight->GetTransform(), label->GetTransform().LocalPosition(), MOVE_TIME);
  engine::TweenValue(
      highlight->GetTransform(), [highlight] { return highlight->Size(); },
      [highlight](engine::Vec2 size) { highlight->SetSize(size); }, label->Size(), MOVE_TIME);
}

}  // namespace TarvelonRunner
