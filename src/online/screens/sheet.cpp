/*
 * Switches a sheet's content on and off, pops its panel up, and turns the Back key into Dismiss.
 * Close leaves a touch catcher on the component's own object, and OnFrame switches it off later.
 * An override of OnFrame therefore has to call this one.
 */
#include "online/screens/sheet.h"

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/scene/fields.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void Sheet::Describe(engine::Fields& fields) {
  fields.Require("content", content);
  fields.Require("panel", panel);
  fields.Add("openTime", openTime);
  fields.Add("openingScale", openingScale);
  fields.Operation("Dismiss", this, &Sheet::Dismiss);
}

void Sheet::OnFrame() {
  // IsOpen is tested first, so a closed sheet doesn't take the key from others.
  if (IsOpen() && engine::Use<engine::Input>().TakeKey(engine::Key::Escape)) Dismiss();
  if (afterTouch && afterTouch->IsEnabled() && engine::Time().UnscaledNow() - closedAt >= AFTERTOUCH_SECONDS) {
    afterTouch->SetEnabled(false);
  }
}

const std::string& Sheet::Translate(std::string_view key) {
  return Tarvelon::I18N()->UI().Get(key);
}

void Sheet::Open() {
  content->SetActive(true);
  KillTweens(*panel);
  panel->SetLocalScale({openingScale, openingScale});
  TweenScale(*panel, 1, openTime).SetEase(engine::Ease::OutBack).SetUnscaled(true);
}

void Sheet::Close() {
  content->SetActive(false);
  // Made at the first close, then reused by switching it on and off.
  if (!afterTouch) {
    afterTouch = &Object().AddComponent<engine::PointerEvents>();
    // A handler, so that it takes presses, which then end here.
    afterTouch->onClick.Add(this, [] {});
  }
  afterTouch->SetEnabled(true);
  closedAt = engine::Time().UnscaledNow();
}

}  // namespace TarvelonRunner
