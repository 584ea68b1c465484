/*
 * Edits one line of text that is stored in the label, not here. While the field has the focus,
 * each frame takes the input first, and then shows or hides the placeholder, caret and selection
 * to match the result. Edits go through SetText, which filters and limits them.
 */
#include "engine/ui/input_field.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/ui/pointers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr double BLINK_PERIOD = 1;  // seconds

// Drops the UTF-8 trail bytes and then the lead byte, so "é" loses both of its bytes. Empty text
// stays empty.
std::string_view WithoutLastCharacter(std::string_view text) {
  while (!text.empty() && U8_IS_TRAIL(text.back())) text.remove_suffix(1);
  if (!text.empty()) text.remove_suffix(1);
  return text;
}

}  // namespace

void InputField::Describe(Fields& fields) {
  PointerHandler::Describe(fields);
  fields.Require("label", label);
  fields.Add("placeholder", placeholder);
  fields.Add("caret", caret);
  fields.Add("selection", selection);
  fields.Add("maxLength", maxLength);
  fields.Add("onSubmit", onSubmit);
}

const std::string& InputField::GetText() const {
  return label->GetText();
}

void InputField::SetText(std::string_view value) {
  // Built apart from the label, because `value` may be a view of the label's own text, as it is
  // after Backspace.
  std::string kept;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(value.data());
  int length = 0;
  for (size_t next = 0; next < value.size() && length < maxLength;) {
    const size_t start = next;
    UChar32 character = 0;
    U8_NEXT(bytes, next, value.size(), character);
    // Broken UTF-8 gives a negative character. What is skipped does not count towards the limit:
    // with a maxLength of 3, "a", a line break and "bcd" become "abc".
    if (character < 0 || u_iscntrl(character)) continue;
    kept += value.substr(start, next - start);
    ++length;
  }
  label->SetText(kept);
  lastEditTime = Time().UnscaledNow();
}

void InputField::OnClick() {
  SetFocused(true);
  selected = false;
}

void InputField::SetFocused(bool value) {
  // Comes before the early return, since SelectAll can mark the text of a field that has no focus.
  if (!value) selected = false;
  // Keeps a field without the focus from clearing wantsText when it is disabled while another
  // field is in use.
  if (focused == value) return;
  focused = Use<Input>().wantsText = value;
  lastEditTime = Time().UnscaledNow();
}

void InputField::OnFrame() {
  if (focused) TakeInput();
  if (placeholder) placeholder->SetActive(!focused && GetText().empty());
  if (caret) PlaceCaret();
  if (selection) MarkSelection();
}

void InputField::TakeInput() {
  const Input& input = Use<Input>();
  const bool edited = input.KeyPressed(Key::Backspace) || !input.TypedText().empty();
  // Emptied first, so that Backspace finds nothing more to remove and typed text starts afresh.
  if (selected && edited) SetText("");
  if (edited) selected = false;
  if (input.KeyPressed(Key::Backspace)) SetText(WithoutLastCharacter(GetText()));
  if (!input.TypedText().empty()) SetText(GetText() + input.TypedText());

  const bool touchedElsewhere = std::ranges::any_of(input.Touches(), [this](const Touch& touch) {
    return touch.phase == Touch::Phase::Began && Use<Pointers>().PressTargetAt(touch.position) != &Object();
  });
  const bool submitted = input.KeyPressed(Key::Enter);
  if (touchedElsewhere || submitted || input.KeyPressed(Key::Escape) || !Reacts()) SetFocused(false);
  // Raised last, so that listeners find the final text and a field without the focus.
  if (submitted) onSubmit.Raise();
}

void InputField::PlaceCaret() {
  // Shown for the first half second after an edit or a change of focus, then hidden for the next
  // half, and so on.
  caret->SetActive(focused && std::fmod(Time().UnscaledNow() - lastEditTime, BLINK_PERIOD) < BLINK_PERIOD / 2);
  if (!focused) return;
  const Rect bounds = label->Layout().Bounds();
  caret->GetTransform().SetLocalPosition(Vec2{bounds.Max().x, bounds.Center().y});
}

void InputField::MarkSelection() {
  const bool shown = focused && selected && !GetText().empty();
  selection->SetActive(shown);
  if (!shown) return;
  const Rect bounds = label->Layout().Bounds();
  selection->GetComponent<RectTransform>()->SetSize(bounds.Size());
  selection->GetTransform().SetLocalPosition(bounds.Center());
}

}  // namespace engine
