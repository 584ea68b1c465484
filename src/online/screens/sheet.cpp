#include "online/screens/sheet.h"

#include "engine/core/input.h"
#include "engine/scene/fields.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {
namespace {

constexpr float OPEN_TIME = 0.3f;
constexpr float OPENING_SCALE = 0.8f;

}  // namespace

void Sheet::Describe(engine::Fields& fields) {
  fields.Require("content", content);
  fields.Require("panel", panel);
  fields.Operation("Dismiss", this, &Sheet::Dismiss);
}

void Sheet::OnFrame() {
  if (IsOpen() && engine::Use<engine::Input>().TakeKey(engine::Key::Escape)) Dismiss();
}

const std::string& Sheet::Translate(std::string_view key) {
  return Tarvelon::I18N()->UI().Get(key);
}

void Sheet::Open() {
  content->SetActive(true);
  KillTweens(*panel);
  panel->SetLocalScale({OPENING_SCALE, OPENING_SCALE});
  TweenScale(*panel, 1, OPEN_TIME).SetEase(engine::Ease::OutBack).SetUnscaled(true);
}

void Sheet::Close() {
  content->SetActive(false);
}

}  // namespace TarvelonRunner
