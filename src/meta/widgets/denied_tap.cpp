/*
 * Answers a press on a disabled button with a sound and a shake. The press decides and the click
 * answers: the first notes whether the button was disabled, the second uses up that note.
 */
#include "meta/widgets/denied_tap.h"

#include "engine/audio/audio.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"

namespace TarvelonRunner {
void DeniedTap::Describe(engine::Fields& fields) {
  PointerHandler::Describe(fields);
  fields.Add("button", button);
  fields.Require("clip", clip);
  fields.Add("output", output);
  fields.Add("shakeDegrees", shakeDegrees);
  fields.Add("shakeTime", shakeTime);
}

void DeniedTap::OnCreate() {
  // If the object has no Button either, `denied` stays false and clicks go unanswered.
  if (!button) button = Object().GetComponent<engine::Button>();
}

void DeniedTap::OnPointerDown() {
  denied = button && !button->interactable;
}

void DeniedTap::OnClick() {
  // Clearing the flag while reading it gives each press one answer at most.
  if (!std::exchange(denied, false)) return;
  engine::Use<engine::Audio>().PlayOneShot(clip, output);
  // Only its own shake goes: the button may be beating or sliding.
  shake.Kill();
  engine::Transform& transform = button->GetTransform();
  // A shake cut short can leave the button tilted, so the next one starts from upright and tilts
  // do not add up.
  transform.SetLocalRotation(0);
  shake = engine::PunchRotation(transform, shakeDegrees, shakeTime).SetUnscaled(true);
}

}  // namespace TarvelonRunner
