#include "meta/settings/languages_selector_controller.h"

#include "engine/scene/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void LanguagesSelectorController::Describe(engine::Fields& fields) {
  fields.Require("activeBackgroundTransform", activeBackgroundTransform);
  fields.Require("englishLabelTransform", englishLabelTransform);
  fields.Require("spanishLabelTransform", spanishLabelTransform);
  fields.Require("portugueseLabelTransform", portugueseLabelTransform);
  fields.Require("germanLabelTransform", germanLabelTransform);
  fields.Require("italianLabelTransform", italianLabelTransform);
  fields.Require("frenchLabelTransform", frenchLabelTransform);
  fields.Operation("ChangeLanguage", this, &LanguagesSelectorController::ChangeLanguage);
}

void LanguagesSelectorController::OnEnable() {
  Tarvelon::I18N()->cultureChangeListeners.Add(this, &LanguagesSelectorController::CultureChanged);
}

void LanguagesSelectorController::OnDisable() {
  if (Tarvelon::I18N()) Tarvelon::I18N()->cultureChangeListeners.RemoveAll(this);
}

void LanguagesSelectorController::ChangeLanguage(const std::string& cultureInfoName) {
  Tarvelon::I18N()->Setup(cultureInfoName);
}

void LanguagesSelectorController::CultureChanged(const std::string& cultureInfoName) {
  constexpr float MOVE_TIME = 0.3f;  // seconds
  const std::pair<const char*, Rectangle> labels[] = {{"es", spanishLabelTransform},
                                                      {"pt", portugueseLabelTransform},
                                                      {"de", germanLabelTransform},
                                                      {"it", italianLabelTransform},
                                                      {"fr", frenchLabelTransform}};
  Rectangle label = englishLabelTransform;
  for (const auto& [culture, candidate] : labels) {
    if (cultureInfoName == culture) label = candidate;
  }
  // In the parent's coordinates, as the whole picker may be sliding.
  engine::RectTransform* highlight = activeBackgroundTransform.Get();
  engine::KillTweens(*highlight);
  engine::TweenLocalPosition(highlight->GetTransform(), label->GetTransform().LocalPosition(), MOVE_TIME);
  engine::TweenValue(
      highlight->GetTransform(), [highlight] { return highlight->Size(); },
      [highlight](engine::Vec2 size) { highlight->SetSize(size); }, label->Size(), MOVE_TIME);
}

}  // namespace TarvelonRunner
