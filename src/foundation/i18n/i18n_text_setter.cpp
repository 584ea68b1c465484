/*
 * Looks up a key in the interface or dialog bundle and writes the result to the Text on the same
 * object. A fill happens on enabling if the packages are already loaded, when their loading ends,
 * and after a change of culture. The listeners are held only between OnEnable and OnDisable, so
 * both lists there must match.
 */
#include "foundation/i18n/i18n_text_setter.h"

#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void I18NTextSetter::Describe(engine::Fields& fields) {
  fields.Add("originBundle", originBundle);
  fields.Require("key", key);
  fields.Add("caseType", caseType);
}

void I18NTextSetter::Validate(engine::ContentCheck& check) {
  Object().Require<engine::Text>();
  // The key "title" with the origin UI is checked as "ui/title".
  check.Require("key", "text", (originBundle == Origin::UI ? "ui/" : "dialogs/") + key);
}

void I18NTextSetter::OnEnable() {
  Tarvelon::AssetBundlesLoader()->bundlesLoadedListeners.Add(this, &I18NTextSetter::Fill);
  Tarvelon::I18N()->cultureChangeListeners.Add(this, &I18NTextSetter::CultureChanged);
  // Every time: the language may have changed while this was hidden.
  if (Tarvelon::AssetBundlesLoader()->BundlesLoaded()) Fill();
}

void I18NTextSetter::OnDisable() {
  Tarvelon::AssetBundlesLoader()->bundlesLoadedListeners.Remove(this, &I18NTextSetter::Fill);
  Tarvelon::I18N()->cultureChangeListeners.Remove(this, &I18NTextSetter::CultureChanged);
}

void I18NTextSetter::Fill() {
  // Fetched anew for each fill, because a reference kept across a language switch would go stale.
  const I18NBundle& bundle = originBundle == Origin::UI ? Tarvelon::I18N()->UI() : Tarvelon::I18N()->Dialogs();
  Object().Require<engine::Text>().SetText(bundle.Get(key, caseType));
}

}  // namespace TarvelonRunner
