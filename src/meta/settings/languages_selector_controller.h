#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace TarvelonRunner {

/// Switches the language, and keeps a highlight behind the current one. The highlight and the labels are its children,
/// each label named after its language, as "language_de"; without a label of its own a language shows on English's.
class LanguagesSelectorController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  /// Names its labels, so that the asset compiler can ask one of every language.
  void Validate(engine::ContentCheck& check) override;
  void OnEnable() override;
  void OnDisable() override;

  void ChangeLanguage(const std::string& cultureInfoName);
  void CultureChanged(const std::string& cultureInfoName);

 private:
  using Rectangle = engine::Ref<engine::RectTransform>;

  Rectangle activeBackgroundTransform;
};

}  // namespace TarvelonRunner
