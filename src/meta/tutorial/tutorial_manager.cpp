/*
 * Shows an animated hand and a label that teach a gesture at a point on the screen. Start takes
 * the gesture and the point, fades out a hand that is already showing and lets PlayAt place it and
 * begin the animation; Stop fades it away. Events in the animation bring the label in and out.
 * m_State is the gesture asked for and playing the one being animated, so the two differ during a
 * fade; destination is empty once the hand has been told to stop.
 */
#include "meta/tutorial/tutorial_manager.h"

#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

namespace {

constexpr float HAND_FADE = 0.3f;
constexpr float LABEL_FADE = 0.1f;
constexpr float SHAKE_SECONDS = 10;
constexpr float SHAKE_STRENGTH = 10;
// Points are fractions of the canvas, so on one 1000 units wide this is a tenth of a unit.
constexpr float SAME_POINT = 1e-4f;

// The offset is in world units, so the centre is converted to world space, shifted and converted
// back.
engine::Vec2 PointOf(const engine::SceneObject& object, engine::Vec2 offset) {
  using engine::Canvas;
  return Canvas::WorldToViewport(Canvas::ViewportToWorld(Canvas::ViewportRect(object).Center()) + offset);
}

}  // namespace

void TutorialManager::Describe(engine::Fields& fields) {
  fields.Require("canvas", canvas);
  fields.Require("mainTransform", mainTransform);
  fields.Require("handGO", handGO);
  fields.Require("tapLabelGO", tapLabelGO);
}

void TutorialManager::Validate(engine::ContentCheck& check) {
  check.Require("tapLabelGO", "text", "ui/tapTutorial");
  check.Require("tapLabelGO", "text", "ui/holdTutorial");
}

// Keeps the resting places of the hand and the label, so it must run before any gesture moves
// them.
void TutorialManager::OnStart() {
  // Its skeleton keeps to real time: the lessons slow the world down, but not the hand.
  hand = &handGO->Require<engine::SkeletonRenderer>();
  hand->State().eventListeners.Add(this, &TutorialManager::HandleAnimationEvent);
  handCanvasGroup = &handGO->Require<engine::CanvasGroup>();
  labelText = &tapLabelGO->Require<engine::Text>();
  labelCanvasGroup = &tapLabelGO->Require<engine::CanvasGroup>();
  outPosition = mainTransform->AnchoredPosition();
  labelTransform = &tapLabelGO->GetTransform();
  labelPosition = labelTransform->LocalPosition();
  SetState(State::STOPPED);
}

void TutorialManager::Show() {
  mainTransform->Object().SetActive(true);
}

void TutorialManager::Hide() {
  mainTransform->Object().SetActive(false);
}

void TutorialManager::SetState(State value) {
  canvas->SetActive(value != State::STOPPED);
  m_State = value;
}

// The target is set after Start, which clears it. If the hand has to fade out first, PlayAt finds
// the target by then and asks for its position anew, as it may have moved.
void TutorialManager::StartTap(const engine::SceneObject& object, engine::Vec2 offset) {
  Start(State::TAP, PointOf(object, offset));
  target = &object;
  targetOffset = offset;
}

engine::Vec2 TutorialManager::TargetPoint() const {
  return PointOf(*target, targetOffset);
}

void TutorialManager::Start(State gesture, engine::Vec2 point) {
  target = nullptr;
  Show();
  // Repeating the same request leaves the running animation alone instead of restarting the fade.
  // After Stop there is no destination, so the same request does start again.
  if (m_State == gesture && destination && (*destination - point).Length() < SAME_POINT) return;
  destination = point;
  // This may be the fade of a Stop, whose completion would switch the canvas off under the new
  // gesture.
  engine::KillTweens(*handCanvasGroup);
  KillLabelTweens();

  if (m_State == State::STOPPED) {
    handCanvasGroup->alpha = labelCanvasGroup->alpha = 0;
    PlayAt(gesture, point);
  } else {
    engine::TweenAlpha(*handCanvasGroup, 0, HAND_FADE).OnComplete([=, this] { PlayAt(gesture, point); });
    // From one tap to another the label is not faded, as its text stays the same.
    if (gesture != State::TAP || m_State != State::TAP) engine::TweenAlpha(*labelCanvasGroup, 0, HAND_FADE);
  }
  SetState(gesture);
}

// The anchored position is in canvas units and goes stale when the canvas changes size: the point
// 0.5 is 500 on a width of 1000 but 400 on 800.
void TutorialManager::OnLateFrame() {
  if (!IsActive() || CanvasSize() == canvasSize) return;
  // A hand that is fading out keeps to where it stands.
  if (target && destination) destination = TargetPoint();
  Place(target && destination ? *destination : placedAt);
}

engine::Vec2 TutorialManager::CanvasSize() const {
  return engine::RectTransform::Of(*mainTransform->Object().Parent()).Size();
}

// Remembers the size it used, so OnLateFrame stays idle until the size changes again.
void TutorialManager::Place(engine::Vec2 point) {
  placedAt = point;
  canvasSize = CanvasSize();
  mainTransform->SetAnchoredPosition(canvasSize * point);
}

void TutorialManager::PlayAt(State gesture, engine::Vec2 point) {
  Place(target ? TargetPoint() : point);
  playing = gesture;
  hand->State().ClearTracks();
  hand->State().SetAnimation(0,
                             gesture == State::TAP    ? tapAnimation
                             : gesture == State::JUMP ? jumpAnimation
                                                      : longJumpAnimation,
                             true);
  engine::TweenAlpha(*handCanvasGroup, 1, HAND_FADE);
}

// A second call finds no destination and returns, so the fade is not restarted. The canvas stays
// on until the hand is invisible; only then is the hand moved back to its first place.
void TutorialManager::Stop() {
  if (!destination) return;
  destination.reset();
  engine::KillTweens(*handCanvasGroup);
  KillLabelTweens();
  engine::TweenAlpha(*handCanvasGroup, 0, HAND_FADE).OnComplete([this] {
    mainTransform->SetAnchoredPosition(outPosition);
    hand->State().ClearTracks();
    SetState(State::STOPPED);
  });
  FadeLabel(0);
}

void TutorialManager::HandleAnimationEvent(const std::string& name) {
  // While a jump hand fades out for another gesture, playing still names the old one, and its
  // events must not bring up the new label.
  if (!destination || (playing != State::TAP && playing != m_State)) return;
  KillLabelTweens();
  // Any event other than "textIn" hides the label.
  if (name != "textIn") return FadeLabel(0);

  FadeLabel(1);
  const bool hold = m_State == State::LONG_JUMP;
  labelText->SetText(
      Tarvelon::I18N()->UI().Get(hold ? "holdTutorial" : "tapTutorial", I18NBundle::CaseType::ALL_UPPER));
  // Runs on until the next KillLabelTweens, which puts the label back in place.
  if (hold) engine::ShakePosition(*labelTransform, SHAKE_SECONDS, SHAKE_STRENGTH);
}

void TutorialManager::FadeLabel(float to) {
  engine::TweenAlpha(*labelCanvasGroup, to, LABEL_FADE);
  engine::TweenScale(*labelTransform, to, LABEL_FADE);
}

void TutorialManager::KillLabelTweens() {
  engine::KillTweens(*labelCanvasGroup);
  engine::KillTweens(*labelTransform);
  // A shake that is cut short would leave the label a little further off each time.
  labelTransform->SetLocalPosition(labelPosition);
}

}  // namespace TarvelonRunner
