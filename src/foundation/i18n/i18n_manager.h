#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/i18n/i18n_bundle.h"

namespace TarvelonRunner {

class AssetBundleLoader;

/// Chooses the language and holds its five text bundles, from the moment the asset packages are open.
class I18NManager : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Switches the language and stores the choice. References to the old bundles go stale.
  void Setup(const std::string& name);
  const std::string& CultureInfoName() const { return cultureInfoName; }

  const I18NBundle& Dialogs() const { return Ready(dialogs); }
  const I18NBundle& UI() const { return Ready(ui); }
  const I18NBundle& DailyMissions() const { return Ready(dailyMissions); }
  const I18NBundle& CallToActions() const { return Ready(callToActions); }
  const I18NBundle& LocalNotifications() const { return Ready(localNotifications); }

  /// With the new culture's name, after all bundles were rebuilt.
  engine::Event<const std::string&> cultureChangeListeners;

 private:
  static const I18NBundle& Ready(const std::unique_ptr<I18NBundle>& bundle);
  void ChooseLanguage();

  std::unique_ptr<I18NBundle> dialogs, ui, dailyMissions, callToActions, localNotifications;
  std::string cultureInfoName;
  engine::Ref<AssetBundleLoader> assetBundleLoader;
};

}  // namespace TarvelonRunner
