/*
 * Chooses a language once the asset packages are open and loads the text bundles for it.
 * ChooseLanguage takes the stored culture or else the device's, and Setup replaces the bundles,
 * stores the choice and tells the listeners.
 */
#include "foundation/i18n/i18n_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/services.h"
#include "engine/scene/scene_object.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "platform/device.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

constexpr const char* CULTURE_SETTING = "cultureInfoName";

}  // namespace

void I18NManager::OnCreate() {
  assetBundleLoader = &Object().Require<AssetBundleLoader>();
}

void I18NManager::OnEnable() {
  assetBundleLoader->bundlesLoadedListeners.Add(this, &I18NManager::ChooseLanguage);
}

void I18NManager::OnDisable() {
  assetBundleLoader->bundlesLoadedListeners.Remove(this, &I18NManager::ChooseLanguage);
}

const I18NBundle& I18NManager::Ready(const std::unique_ptr<I18NBundle>& bundle) {
  if (!bundle) throw std::logic_error("there are no texts before the asset packages are open");
  return *bundle;
}

void I18NManager::ChooseLanguage() {
  // Gets Setup past its early return, so packages loaded again have their texts read anew.
  cultureInfoName.clear();
  std::string name = engine::Use<platform::StoredSettings>().GetString(CULTURE_SETTING);
  if (name.empty()) {
    name = engine::Use<platform::Device>().language;
    // Only an exact match counts: a device language that is not in the list falls back to the base
    // language.
    if (std::ranges::count(I18NBundle::LANGUAGES, name) == 0) name = I18NBundle::LANGUAGES[0];
  }
  Setup(name);
}

void I18NManager::Setup(const std::string& name) {
  if (name == cultureInfoName) return;
  cultureInfoName = name;
  engine::Use<platform::StoredSettings>().SetString(CULTURE_SETTING, name);
  dialogs = I18NBundle::CreateBundle("dialogs", name);
  ui = I18NBundle::CreateBundle("ui", name);
  dailyMissions = I18NBundle::CreateBundle("daily-missions", name);
  callToActions = I18NBundle::CreateBundle("call-to-action", name);
  localNotifications = I18NBundle::CreateBundle("local-notifications", name);
  // Raised last, so listeners find the new texts in each bundle.
  cultureChangeListeners.Raise(cultureInfoName);
}

}  // namespace TarvelonRunner
