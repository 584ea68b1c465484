/*
 * Moves a content rectangle inside its parent by finger or wheel, and lets it coast afterwards.
 * During a drag OnDrag sets the position and measures the speed; otherwise OnFrame has FollowWheel
 * add to that speed and Coast spend it. Both paths correct their new position by Overshoot, which
 * is zero within the ends and on an axis that does not scroll. OnBeginDrag has to come first, as
 * OnDrag ignores movement without it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointers.h"

namespace engine {
namespace {

/// The part of a finger's movement that content follows beyond an elastic end.
constexpr float ELASTIC_GIVE = 0.35f;
// Rates per second: of the return to an end, of braking beyond it, and of the speed following the finger's.
constexpr float RETURN_RATE = 12;
constexpr float BRAKE_RATE = 30;
constexpr float SPEED_FOLLOW_RATE = 25;
/// Slower than this, in units per second, content stands still.
constexpr float REST_SPEED = 2;

// The share of the remaining way to cover in that time. Two short steps leave as much as one of
// their joint length, so the frame rate does not matter: at rate 12, 1/60 s covers about 0.18.
float Approach(float rate, float seconds) {
  return 1 - std::exp(-rate * seconds);
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
  PointerHandler::Describe(fields);
  fields.Require("content", content);
  fields.Add("horizontal", horizontal);
  fields.Add("vertical", vertical);
  fields.Add("ends", ends);
  fields.Add("decelerationRate", decelerationRate);
  fields.Add("wheelSpeed", wheelSpeed);
  fields.Add("onBeginDrag", onBeginDrag);
  fields.Add("onDrag", onDrag);
  fields.Add("onEndDrag", onEndDrag);
}

Vec2 ScrollView::InParent(Vec2 point) const {
  return content->Object().Parent()->GetTransform().ToLocal(point);
}

Vec2 ScrollView::Overshoot(Vec2 position) const {
  if (ends == Ends::Open) return {};
  const Rect view = RectTransform::Of(*content->Object().Parent()).GetRect();
  const Transform& pose = content->GetTransform();
  const Vec2 pivot = pose.LocalPosition().XY() + position - content->AnchoredPosition();
  const Rect shown = Affine::From(pivot, 0, pose.LocalScale()).Bounds(content->GetRect());

  Vec2 overshoot;
  for (float Vec2::*axis : {&Vec2::x, &Vec2::y}) {
    // Content smaller than the view rests where its pivot says.
    const float spare = std::max(0.0f, view.Size().*axis - shown.Size().*axis);
    const float low = shown.Min().*axis - spare * content->Pivot().*axis;
    const float high = low + shown.Size().*axis + spare;
    // Positive when the low edge has come inside the view, negative for the high one, so
    // subtracting it brings the content back. In a view from 0 to 100, content from 20 to 320
    // gives 20, and from -250 to 50 gives -50.
    overshoot.*axis = std::max(0.0f, low - view.Min().*axis) + std::min(0.0f, high - view.Max().*axis);
  }
  return overshoot * Axes();
}

void ScrollView::OnBeginDrag(Vec2 point) {
  dragging = true;
  velocity = {};
  const Vec2 position = content->AnchoredPosition();
  // Content caught beyond an elastic end has its overshoot scaled up here, because OnDrag scales
  // it down again; without this it would jump when caught. 35 units beyond count as 100, of which
  // OnDrag keeps 35.
  grip = position + Overshoot(position) * (1 / ELASTIC_GIVE - 1) - InParent(point);
  onBeginDrag.Raise();
}

void ScrollView::OnDrag(Vec2 point) {
  if (!dragging) return;
  const Vec2 before = content->AnchoredPosition();
  Vec2 position = before + (InParent(point) + grip - before) * Axes();
  position -= Overshoot(position) * (ends == Ends::Elastic ? 1 - ELASTIC_GIVE : 1);
  content->SetAnchoredPosition(position);

  const float seconds = Time().UnscaledDeltaTime();
  if (seconds > 0) velocity = Lerp(velocity, (position - before) / seconds, Approach(SPEED_FOLLOW_RATE, seconds));
  onDrag.Raise();
}

void ScrollView::OnEndDrag() {
  // The flag falls before the event, so a second call, as from OnDisable, raises nothing.
  if (std::exchange(dragging, false)) onEndDrag.Raise();
}

void ScrollView::OnDisable() {
  velocity = {};
  OnEndDrag();
}

void ScrollView::OnFrame() {
  if (dragging) return;
  FollowWheel();
  Coast(Time().UnscaledDeltaTime());
}

void ScrollView::FollowWheel() {
  const Vec2 notches = Use<Input>().Wheel();
  if (notches == Vec2{} || !Reacts()) return;
  // The wheel has no place on the screen, so it turns whichever view is not covered.
  const SceneObject* front = Use<Pointers>().HitAt(Canvas::ViewportRect(Object()).Center());
  if (!front || !Object().Contains(*front)) return;

  onBeginDrag.Raise();
  velocity += (vertical ? -notches : Vec2{notches.y - notches.x, 0}) * Axes() * wheelSpeed;
  onEndDrag.Raise();
}

void ScrollView::Coast(float seconds) {
  velocity *= std::pow(decelerationRate, seconds);
  // Decay alone would never reach zero, and Coast would move the content for ever.
  if (velocity.Length() < REST_SPEED) velocity = {};
  Vec2 position = content->AnchoredPosition() + velocity * Axes() * seconds;

  const Vec2 overshoot = Overshoot(position);
  if (velocity == Vec2{} && overshoot == Vec2{}) return;
  const bool elastic = ends == Ends::Elastic;
  for (float Vec2::*axis : {&Vec2::x, &Vec2::y}) {
    if (overshoot.*axis == 0) continue;
    velocity.*axis *= elastic ? 1 - Approach(BRAKE_RATE, seconds) : 0;
    // At 1/60 s, content 10 units beyond an elastic end comes back by about 1.8; a clamped end
    // takes all 10 at once.
    position.*axis -= overshoot.*axis * (elastic ? Approach(RETURN_RATE, seconds) : 1);
  }
  content->SetAnchoredPosition(position);
}

}  // namespace engine
