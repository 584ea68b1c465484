/*
 * Runs the modal dialog, the gears and the shadow behind them. The three Show methods for dialogs
 * pass through Open, which fills the Dialog and then fades it in. Dialog and gears each have a
 * flag, changed only through SetShown, which raises the shadow for the first and drops it after
 * the last. The canvas is switched on with the shadow, and off once shadow and dialog have both
 * faded out. OnCreate must run first, as it looks up the components that the rest uses.
 */
#include "meta/dialogs/dialogs_manager.h"

#include "engine/render/sprite.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui_tweens.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;

constexpr float OPEN_TIME = 0.5f;
constexpr float SHOW_SHADOW_TIME = 0.4f;
constexpr float HIDE_SHADOW_TIME = 0.25f;
// Closing shrinks the dialog to half its size, and the next opening grows it from there.
constexpr float CLOSED_SCALE = 0.5f;

// Ends a running fade first, so that two never drive the same alpha. Unscaled time keeps it moving
// while the game's time is slowed or stopped.
engine::Tween FadeAnew(engine::CanvasGroup& group, float alpha, float time) {
  KillTweens(group);
  return TweenAlpha(group, alpha, time).SetUnscaled(true);
}

engine::Tween ScaleAnew(engine::Transform& transform, float scale, float time) {
  KillTweens(transform);
  return TweenScale(transform, scale, time).SetUnscaled(true);
}

}  // namespace

void DialogsManager::Describe(engine::Fields& fields) {
  fields.Require("canvas", canvas);
  fields.Require("shadowAlpha", shadowAlpha);
  fields.Require("errorSprite", errorSprite);
  fields.Require("connectionErrorSprites", connectionErrorSprites);
  fields.Require("shadowObj", shadowObj);
  fields.Require("dialogObj", dialogObj);
  fields.Require("gearsObj", gearsObj);
}

void DialogsManager::Validate(engine::ContentCheck& check) {
  // With an empty list Dialog::Set would skip the icon, and a connection error would look like a
  // plain message.
  if (connectionErrorSprites.empty()) check.Fail("connectionErrorSprites", "needs at least one sprite");
}

void DialogsManager::OnCreate() {
  shadowCanvasGroup = &shadowObj->Require<engine::CanvasGroup>();
  dialogCanvasGroup = &dialogObj->Require<engine::CanvasGroup>();
  gearsCanvasGroup = &gearsObj->Require<engine::CanvasGroup>();
  dialog = &dialogObj->Require<Dialog>();
  dialogTransform = &dialogObj->GetTransform();
}

void DialogsManager::OnStart() {
  CloseDialog(0);
  HideGears(0);
  // Has to come last: the two calls above each start a 0.25 s shadow fade through SetShown, and
  // this one replaces it with an immediate one.
  HideShadow(0);
}

void DialogsManager::Show(std::string_view message, std::string leftButtonText, Action leftButtonAction,
                          std::string rightButtonText, Action rightButtonAction) {
  Open(message, {}, {{leftButtonText, leftButtonAction}, {rightButtonText, rightButtonAction}});
}

void DialogsManager::ShowError(std::string_view message, std::string leftButtonText, Action leftButtonAction,
                               std::string rightButtonText, Action rightButtonAction) {
  Open(message, {errorSprite}, {{leftButtonText, leftButtonAction}, {rightButtonText, rightButtonAction}});
}

void DialogsManager::ShowConnectionError(std::string_view message, std::string leftButtonText, Action leftButtonAction,
                                         std::string rightButtonText, Action rightButtonAction) {
  Open(message, connectionErrorSprites, {{leftButtonText, leftButtonAction}, {rightButtonText, rightButtonAction}});
}

void DialogsManager::Open(std::string_view message, const Dialog::Sprites& icons, std::vector<Dialog::Choice> choices) {
  // Filtering moves the remaining choice forward: with an empty left text and "OK" on the right,
  // "OK" becomes the first button, the one that Enter presses.
  std::erase_if(choices, [](const Dialog::Choice& choice) { return choice.text.empty(); });
  dialog->Set(message, icons, choices);
  ShowDialog(OPEN_TIME);
}

void DialogsManager::ShowDialog(float time) {
  // Undoes what CloseDialog switched off, also when the dialog is reopened halfway through
  // closing.
  dialogCanvasGroup->interactable = dialogCanvasGroup->blocksRaycasts = true;
  FadeAnew(*dialogCanvasGroup, 1, time).SetEase(Ease::OutBack);
  // OutBack runs a little past the full size before it settles at 1.
  ScaleAnew(*dialogTransform, 1, time).SetEase(Ease::OutBack);
  SetShown(m_DialogShown, true);
}

void DialogsManager::CloseDialog(float time) {
  // Until it has gone, a tap on it ends there, and not on what lies beneath.
  dialogCanvasGroup->interactable = false;
  // Reopening the dialog before the end kills this fade, since ShowDialog uses FadeAnew on the
  // same group.
  FadeAnew(*dialogCanvasGroup, 0, time).SetEase(Ease::InBack).OnComplete([this] {
    dialogCanvasGroup->blocksRaycasts = false;
    DeactivateIfFadedOut();
  });
  ScaleAnew(*dialogTransform, CLOSED_SCALE, time).SetEase(Ease::InBack);
  // The flag falls as the closing starts, so DialogShown is already false while the dialog is
  // still fading.
  SetShown(m_DialogShown, false);
}

void DialogsManager::ShowGears(float time) {
  FadeAnew(*gearsCanvasGroup, 1, time);
  SetShown(m_GearsShown, true);
}

void DialogsManager::HideGears(float time) {
  FadeAnew(*gearsCanvasGroup, 0, time);
  SetShown(m_GearsShown, false);
}

void DialogsManager::SetShown(bool& flag, bool value) {
  flag = value;
  // If gears are up when a dialog opens, the shadow is already there and neither branch runs. When
  // the gears then hide, the dialog's flag still holds the shadow.
  if (!m_DialogShown && !m_GearsShown) {
    HideShadow(HIDE_SHADOW_TIME);
  } else if (!shadowShown) {
    ShowShadow(SHOW_SHADOW_TIME);
  }
}

void DialogsManager::ShowShadow(float time) {
  // The canvas is activated nowhere else, so whatever is to be seen has to raise the shadow
  // through SetShown.
  canvas->SetActive(true);
  shadowCanvasGroup->blocksRaycasts = true;
  FadeAnew(*shadowCanvasGroup, shadowAlpha, time);
  shadowShown = true;
}

void DialogsManager::HideShadow(float time) {
  shadowCanvasGroup->blocksRaycasts = false;
  FadeAnew(*shadowCanvasGroup, 0, time).OnComplete([this] { DeactivateIfFadedOut(); });
  shadowShown = false;
}

// Called at the end of both fades, whichever finishes first. With the default closing time the
// shadow ends at 0.25 s, while the dialog is still visible, and the dialog's own call at 0.4 s
// switches the canvas off.
void DialogsManager::DeactivateIfFadedOut() {
  // The shadow is gone sooner than the dialog, whose closing would be cut short.
  if (!shadowShown && shadowCanvasGroup->alpha == 0 && dialogCanvasGroup->alpha == 0) canvas->SetActive(false);
}

}  // namespace TarvelonRunner
