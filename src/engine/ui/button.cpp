/*
 * Polls the pointers late in each frame to decide how the button looks, and answers a click with a
 * sound and then the event.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/pointers.h"

namespace engine {

void Button::Describe(Fields& fields) {
  PointerHandler::Describe(fields);
  fields.Add("onClick", onClick);
  fields.Add("image", image);
  fields.Add("pressedSprite", pressedSprite);
  fields.Add("disabledSprite", disabledSprite);
  fields.Add("pressedTint", pressedTint);
  fields.Add("content", content);
  fields.Add("pressOffset", pressOffset);
  fields.Add("clickSound", clickSound);
  fields.Add("output", output);
}

void Button::OnCreate() {
  if (!image) image = Object().GetComponent<Image>();
}

void Button::OnLateFrame() {
  Show(Use<Pointers>().IsHolding(Object()) && Reacts());
}

void Button::Show(bool pressed) {
  if (image) image->overrideSprite = pressed ? pressedSprite : interactable ? nullptr : disabledSprite;
  // The sprite above follows `interactable` too, so it is set on every call. What comes next
  // happens only on a change, or the content would sink further every frame.
  if (pressed == looksPressed) return;
  looksPressed = pressed;
  if (image) image->tint = pressed && !pressedSprite ? pressedTint : Color{};
  // Relative, so a move made by others while pressed is kept.
  if (content) content->SetLocalPosition(content->LocalPosition().XY() + (pressed ? pressOffset : -pressOffset));
}

void Button::OnClick() {
  if (clickSound) Use<Audio>().PlayOneShot(clickSound, output);
  onClick.Raise();
}

}  // namespace engine
