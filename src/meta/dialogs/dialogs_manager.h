#pragma once

#include "meta/dialogs/dialog.h"

namespace engine {
class CanvasGroup;
}

namespace TarvelonRunner {

/// The game's one modal dialog and its busy sign, the gears, over a shadow that stops all touches. A new dialog
/// replaces the one that is up. Texts come translated, and a button closes the dialog only if its action does.
class DialogsManager : public engine::Component {
 public:
  using Action = DialogButton::Action;

  // The times, in seconds, that callers give.
  static constexpr float CLOSE_TIME = 0.4f;
  static constexpr float SHOW_GEARS_TIME = 0.4f;
  static constexpr float HIDE_GEARS_TIME = 0.25f;

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnStart() override;

  /// A button without a text is left out; a single one is given as the left one.
  void Show(std::string_view message, std::string leftButtonText = {}, Action leftButtonAction = {},
            std::string rightButtonText = {}, Action rightButtonAction = {});
  void ShowError(std::string_view message, std::string leftButtonText = {}, Action leftButtonAction = {},
                 std::string rightButtonText = {}, Action rightButtonAction = {});
  void ShowConnectionError(std::string_view message, std::string leftButtonText = {}, Action leftButtonAction = {},
                           std::string rightButtonText = {}, Action rightButtonAction = {});
  void CloseDialog(float time = CLOSE_TIME);

  void ShowGears(float time = SHOW_GEARS_TIME);
  void HideGears(float time = HIDE_GEARS_TIME);

  bool DialogShown() const { return m_DialogShown; }
  bool gearsShown() const { return m_GearsShown; }
  /// That of the dialog shown last.
  const std::string& Message() const { return dialog->Message(); }

 private:
  void Open(std::string_view message, const Dialog::Sprites& icons, std::vector<Dialog::Choice> choices);
  void ShowDialog(float time);
  /// Sets one of the two flags, and keeps the shadow up while either holds.
  void SetShown(bool& flag, bool value);
  void ShowShadow(float time);
  void HideShadow(float time);
  void DeactivateIfFadedOut();

  engine::Ref<engine::SceneObject> canvas;
  float shadowAlpha = 1;
  engine::Asset<engine::Sprite> errorSprite;
  Dialog::Sprites connectionErrorSprites;
  engine::Ref<engine::SceneObject> shadowObj;
  engine::Ref<engine::SceneObject> dialogObj;
  engine::Ref<engine::SceneObject> gearsObj;

  engine::Ref<engine::CanvasGroup> shadowCanvasGroup;
  engine::Ref<engine::CanvasGroup> dialogCanvasGroup;
  engine::Ref<engine::CanvasGroup> gearsCanvasGroup;
  engine::Ref<Dialog> dialog;
  engine::Ref<engine::Transform> dialogTransform;
  bool shadowShown = false;
  bool m_DialogShown = false;
  bool m_GearsShown = false;
};

}  // namespace TarvelonRunner
