#pragma once

#include <string>

#include "engine/ui/pointer_handler.h"

namespace engine {

class Text;

/// One line that the player types. A click gives it the focus; Enter, Escape or a touch elsewhere takes it away.
class InputField : public PointerHandler {
 public:
  void Describe(Fields& fields) override;
  void OnFrame() override;
  void OnDisable() override { SetFocused(false); }
  void OnClick() override { SetFocused(true); }

  const std::string& GetText() const;
  /// Keeps the printable characters, as many as are allowed.
  void SetText(std::string_view value);
  bool IsFocused() const { return focused; }

  /// Raised by Enter.
  BoundEvent onSubmit;

 private:
  void SetFocused(bool value);
  void TakeInput();
  void PlaceCaret();

  Ref<Text> label;
  /// Shown while the field is empty and has no focus.
  Ref<SceneObject> placeholder;
  /// A child of the label, which blinks behind the last character.
  Ref<SceneObject> caret;
  int maxLength = 32;  // characters

  bool focused = false;
  double lastEditTime = 0;
};

}  // namespace engine
