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
  /// Puts the caret after the text.
  void OnClick() override;

  const std::string& GetText() const;
  /// Keeps the printable characters, as many as are allowed.
  void SetText(std::string_view value);
  bool IsFocused() const { return focused; }
  /// Marks the whole text, so that what is typed next replaces it; a click in the field or the loss of the focus puts
  /// the caret after it instead.
  void SelectAll() { selected = true; }

  /// Raised by Enter.
  BoundEvent onSubmit;

 private:
  void SetFocused(bool value);
  void TakeInput();
  void PlaceCaret();
  void MarkSelection();

  Ref<Text> label;
  /// Shown while the field is empty and has no focus.
  Ref<SceneObject> placeholder;
  /// A child of the label, which blinks behind the last character.
  Ref<SceneObject> caret;
  /// A child of the label, which covers the text while it is selected.
  Ref<SceneObject> selection;
  int maxLength = 32;  // characters

  bool focused = false;
  bool selected = false;
  double lastEditTime = 0;
};

}  // namespace engine
