#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

/// One of the dialog's buttons, which runs only the action that it was given last.
class DialogButton : public engine::Component {
 public:
  using Action = std::function<void()>;

  void Describe(engine::Fields& fields) override;

  void Set(std::string_view label, Action action);
  void Clear();
  /// As a tap would, when it is on screen and takes taps.
  void Press();

 private:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> text;
};

/// What the dialog shows: a message, perhaps an icon or a cycle of icons, and up to two buttons.
class Dialog : public engine::Component {
 public:
  using Sprites = std::vector<engine::Asset<engine::Sprite>>;

  struct Choice {
    std::string text;
    DialogButton::Action action;
  };

  void Describe(engine::Fields& fields) override;
  void OnStart() override { Clear(); }
  void OnFrame() override;

  /// Replaces all that is shown. Several icons take turns; the choices are the buttons from the left.
  void Set(std::string_view message, const Sprites& icons = {}, const std::vector<Choice>& choices = {});
  /// Empty when there is none.
  const std::string& Message() const;

  void SetMessage(std::string_view message);
  void SetIcon(engine::Asset<engine::Sprite> sprite);
  /// Runs through the icons once in every second of game time.
  void SetIcon(const Sprites& icons);
  void SetButton(DialogButton& button, std::string_view text, DialogButton::Action action);

  void Clear();
  void ClearMessage();
  void ClearIcon();
  void ClearButtons();

 private:
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Transform> buttonsGroupTransform;
  engine::Ref<DialogButton> firstButton;
  engine::Ref<DialogButton> secondButton;

  Sprites sprites;
  size_t actualSprite = 0;
  double enterTime = 0;
};

}  // namespace TarvelonRunner
