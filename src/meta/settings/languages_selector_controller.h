#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace TarvelonRunner {

/// Switches the language, and keeps a highlight behind the current one. The highlight and the labels are siblings.
class LanguagesSelectorController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void ChangeLanguage(const std::string& cultureInfoName);
  void CultureChanged(const std::string& cultureInfoName);

 private:
  using Rectangle = engine::Ref<engine::RectTransform>;

  Rectangle activeBackgroundTransform;
  Rectangle englishLabelTransform, spanishLabelTransform, portugueseLabelTransform, germanLabelTransform,
      italianLabelTransform, frenchLabelTransform;
};

}  // namespace TarvelonRunner
