#pragma once

#include "engine/scene/component.h"
#include "foundation/i18n/i18n_bundle.h"

namespace TarvelonRunner {

/// Keeps the Text on its object filled from a key, in the current language.
class I18NTextSetter : public engine::Component {
 public:
  enum class Origin { DIALOGS, UI };
  friend constexpr std::string_view EnumNames(Origin) { return "DIALOGS UI"; }

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fill();
  void CultureChanged(const std::string&) { Fill(); }

  Origin originBundle = Origin::UI;
  std::string key;
  I18NBundle::CaseType caseType = I18NBundle::CaseType::UNMODIFIED;
};

}  // namespace TarvelonRunner
