/*
 * Moves a picture with the recorder's texture through three animations: printing and travelling to
 * its place, appearing there, and vanishing. `OnCreate` remembers the place, rotation and scale
 * from the layout, and the others return to them. Each animation starts with `Pose`, which ends
 * whatever was still running, so they can interrupt one another.
 */
#include "meta/photo/polaroid_controller.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/photo/replay_recorder.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;

// After its delay, `Animate` takes 0.4 + 0.85 + 0.5 = 1.75 seconds in all.
constexpr float POP_TIME = 0.4f, DRYING_TIME = 0.85f, TRAVEL_TIME = 0.5f;  // seconds
constexpr float PRINT_SCALE = 0.7f;
constexpr float PRINT_ROTATION = 4;  // degrees

}  // namespace

void PolaroidController::Describe(engine::Fields& fields) {
  fields.Require("image", image);
  fields.Require("canvas", canvas);
  fields.Add("output", output);
  fields.Add("clip", clip);
}

void PolaroidController::OnCreate() {
  image->texture = ReplayRecorder::Texture();
  // The resting pose must be read before the first animation, since from then on the object's
  // transform holds passing values.
  finalPosition = engine::RectTransform::Of(Object()).AnchoredPosition();
  finalRotation = GetTransform().LocalRotation();
  finalScale = GetTransform().LocalScale();
}

void PolaroidController::Pose(engine::Vec2 position, float rotation, engine::Vec2 scale) {
  // The sequence of `Animate` belongs to this component and the single scale tweens to the
  // transform, so both are stopped. Cancelling the calls also drops a print sound that is still
  // waiting. Otherwise they would go on changing the new pose.
  engine::KillTweens(*this);
  engine::KillTweens(GetTransform());
  CancelCalls();
  engine::RectTransform::Of(Object()).SetAnchoredPosition(position);
  GetTransform().SetLocalRotation(rotation);
  GetTransform().SetLocalScale(scale);
}

void PolaroidController::Animate(float delay) {
  // Starts at scale zero, and so unseen, half a canvas to the left and half a canvas up. For a
  // canvas of 1000 by 600 that is (-500, 300).
  Pose(canvas->Size() * engine::Vec2{-0.5f, 0.5f}, PRINT_ROTATION, {});
  auto& rectangle = engine::RectTransform::Of(Object());
  engine::Tween::Sequence(*this)
      .AppendInterval(delay)
      .Append(engine::TweenScale(GetTransform(), PRINT_SCALE, POP_TIME).SetEase(Ease::OutBack))
      .AppendInterval(DRYING_TIME)
      .Append(engine::TweenAnchoredPosition(rectangle, finalPosition, TRAVEL_TIME).SetEase(Ease::InOutBack))
      .Join(engine::TweenLocalRotation(GetTransform(), finalRotation, TRAVEL_TIME).SetEase(Ease::InOutBack))
      .Join(engine::TweenScale(GetTransform(), finalScale, TRAVEL_TIME));
  // The sound is a separate call with the same delay as the sequence, so it is heard as the
  // picture pops up.
  CallAfter(delay, [this] { Tarvelon::SoundEmitter()->PlayOneShot(clip, output); });
}

void PolaroidController::Show(float delay) {
  Pose(finalPosition, finalRotation, {});
  engine::TweenScale(GetTransform(), finalScale, POP_TIME).SetEase(Ease::InBack).SetDelay(delay);
}

void PolaroidController::Hide(float delay) {
  // One that has not appeared yet must not flash up.
  const bool shown = GetTransform().LocalScale() != engine::Vec2{};
  // The scale had to be read before this call, which overwrites it. A picture caught while growing
  // jumps to its full size and shrinks from there, and an unseen one stays at zero.
  Pose(finalPosition, finalRotation, shown ? finalScale : engine::Vec2{});
  engine::TweenScale(GetTransform(), 0.0f, POP_TIME).SetEase(Ease::InBack).SetDelay(delay);
}

}  // namespace TarvelonRunner
