#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SkeletonRenderer;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// The pointing hand that shows the player what to do at a point of the screen. Whoever shows it knows whether the
/// lesson is due, and stops it. Points are viewport points.
class TutorialManager : public engine::Component {
 public:
  enum class State { STOPPED, JUMP, LONG_JUMP, TAP };

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnStart() override;
  void OnLateFrame() override;

  void StartTap(engine::Vec2 point) { Start(State::TAP, point); }
  /// Taps at the middle of an object of a screen canvas, moved by `offset` world units, and keeps to it when the
  /// window changes.
  void StartTap(const engine::SceneObject& target, engine::Vec2 offset = {});
  void StartJump(engine::Vec2 point) { Start(State::JUMP, point); }
  void StartLongJump(engine::Vec2 point) { Start(State::LONG_JUMP, point); }
  void StartTap(float viewportX, float viewportY) { StartTap({viewportX, viewportY}); }
  void StartJump(float viewportX, float viewportY) { StartJump({viewportX, viewportY}); }
  void StartLongJump(float viewportX, float viewportY) { StartLongJump({viewportX, viewportY}); }
  /// The state changes only when the hand has faded out.
  void Stop();

  State state() const { return m_State; }
  bool IsActive() const { return m_State != State::STOPPED; }
  /// These two leave the state as it is.
  void Show();
  void Hide();

 private:
  // The hand's animations.
  static constexpr std::string_view tapAnimation = "tap";
  static constexpr std::string_view jumpAnimation = "jump";
  static constexpr std::string_view longJumpAnimation = "long-jump";

  void Start(State gesture, engine::Vec2 point);
  void SetState(State value);
  void PlayAt(State gesture, engine::Vec2 point);
  void Place(engine::Vec2 point);
  engine::Vec2 CanvasSize() const;
  engine::Vec2 TargetPoint() const;
  void HandleAnimationEvent(const std::string& name);
  void FadeLabel(float to);
  void KillLabelTweens();

  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<engine::RectTransform> mainTransform;
  engine::Ref<engine::SceneObject> handGO;
  engine::Ref<engine::SceneObject> tapLabelGO;

  engine::Ref<engine::SkeletonRenderer> hand;
  engine::Ref<engine::CanvasGroup> handCanvasGroup;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::CanvasGroup> labelCanvasGroup;
  engine::Ref<engine::Transform> labelTransform;
  engine::Vec2 outPosition;
  engine::Vec3 labelPosition;

  State m_State = State::STOPPED;
  /// The gesture that the hand makes; it lags behind the state while the hand fades over to another.
  State playing = State::STOPPED;
  /// Where the hand is, or is on its way to. Empty from a `Stop` on.
  std::optional<engine::Vec2> destination;
  /// Where the hand stands, and the size of the canvas then, so that a new window size moves it with its point.
  engine::Vec2 placedAt, canvasSize;
  /// What the hand points at, when it was given an object.
  engine::Ref<const engine::SceneObject> target;
  engine::Vec2 targetOffset;
};

}  // namespace TarvelonRunner
