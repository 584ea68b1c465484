/*
 * Shows a message, an icon or a cycle of icons, and up to two buttons. Set clears everything and
 * then switches on only the parts it was given, so nothing of the previous dialog remains visible.
 * A filled `sprites` is what makes OnFrame turn the icons; with an empty one the icon stands
 * still.
 */
#include "meta/dialogs/dialog.h"

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace TarvelonRunner {

void DialogButton::Describe(engine::Fields& fields) {
  fields.Require("button", button);
  fields.Require("text", text);
}

void DialogButton::Set(std::string_view label, Action action) {
  // Removes the previous listener first; otherwise one tap would run the old action as well as the
  // new one.
  Clear();
  text->SetText(label);
  // Without an action the button still shows its label, but a tap runs nothing.
  if (action) button->onClick.Add(this, std::move(action));
}

void DialogButton::Clear() {
  text->SetText("");
  button->onClick.Clear();
}

void DialogButton::Press() {
  if (button->Object().IsActive() && button->Reacts()) button->OnClick();
}

void Dialog::Describe(engine::Fields& fields) {
  fields.Require("messageText", messageText);
  fields.Require("iconImage", iconImage);
  fields.Add("buttonsGroupTransform", buttonsGroupTransform);
  fields.Require("firstButton", firstButton);
  fields.Require("secondButton", secondButton);
}

void Dialog::OnFrame() {
  // Enter takes the first button, the one drawn to stand out; Back already closes the dialog.
  if (engine::Use<engine::Input>().KeyPressed(engine::Key::Enter)) firstButton->Press();
  const double now = engine::Time().Now();
  // Four icons get 0.25 s each. The empty test also protects the modulo below, which must not
  // divide by zero.
  if (sprites.empty() || now - enterTime < 1.0 / static_cast<double>(sprites.size())) return;
  // Restarts from the present time, so a long frame moves on by one icon instead of skipping
  // several.
  enterTime = now;
  actualSprite = (actualSprite + 1) % sprites.size();
  SetIcon(sprites[actualSprite]);
}

void Dialog::Set(std::string_view message, const Sprites& icons, const std::vector<Choice>& choices) {
  Clear();
  SetMessage(message);
  if (!icons.empty()) SetIcon(icons);
  if (!choices.empty()) SetButton(*firstButton, choices[0].text, choices[0].action);
  // Choices after the second are ignored.
  if (choices.size() > 1) SetButton(*secondButton, choices[1].text, choices[1].action);
}

const std::string& Dialog::Message() const {
  return messageText->GetText();
}

void Dialog::SetMessage(std::string_view message) {
  messageText->SetText(message);
  messageText->Object().SetActive(true);
}

// Changes only the picture and leaves `sprites` alone, which lets OnFrame use it for the steps of
// a cycle.
void Dialog::SetIcon(engine::Asset<engine::Sprite> sprite) {
  iconImage->sprite = std::move(sprite);
  iconImage->SetNativeSize();
  iconImage->Object().SetActive(true);
}

void Dialog::SetIcon(const Sprites& icons) {
  actualSprite = 0;
  // Needs at least one icon, as `at` throws on an empty list; Set checks this before calling.
  SetIcon(icons.at(0));
  enterTime = engine::Time().Now();
  sprites = icons;
}

void Dialog::SetButton(DialogButton& button, std::string_view text, DialogButton::Action action) {
  button.Object().SetActive(true);
  button.Set(text, std::move(action));
}

void Dialog::Clear() {
  ClearMessage();
  ClearIcon();
  ClearButtons();
}

void Dialog::ClearMessage() {
  messageText->SetText("");
  messageText->Object().SetActive(false);
}

void Dialog::ClearIcon() {
  iconImage->sprite = nullptr;
  iconImage->Object().SetActive(false);
  sprites.clear();
}

// Hides the buttons but keeps their labels and listeners until DialogButton::Set replaces them.
// Press tests for an active object, so Enter has no effect on a hidden one.
void Dialog::ClearButtons() {
  firstButton->Object().SetActive(false);
  secondButton->Object().SetActive(false);
}

}  // namespace TarvelonRunner
