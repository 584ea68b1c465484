#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {

struct TweenState;

/// A handle to a value that changes over time. The tween starts with the next tween phase, reads its start value when
/// its delay is over, and dies with its target. A handle to a tween that has ended does nothing.
///
///   TweenScale(transform, 1.2f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([this] { Settle(); });
class Tween {
 public:
  static constexpr int FOREVER = -1;

  /// Called with the eased progress.
  using Apply = std::function<void(float progress)>;
  /// Called once, when the tween begins, to read the start value.
  using Begin = std::function<Apply()>;

  Tween() = default;
  static Tween Create(const Tracked& target, float duration, Begin begin);
  /// An empty sequence to `Append` and `Join` tweens to. It dies with `target`, usually the component that made it.
  static Tween Sequence(const Tracked& target);

  /// Out-quad unless set.
  Tween SetEase(Ease ease);
  Tween SetDelay(float seconds);
  /// With `yoyo`, every second pass runs backwards.
  Tween SetLoops(int count, bool yoyo = false);
  Tween SetId(std::string id);
  Tween SetUnscaled(bool unscaled);
  /// Keeps the tween after its end, so that it can be rewound and played again.
  Tween KeepAlive();
  /// The callbacks run only while the target exists, and never after `Kill`. Setting one replaces the last.
  Tween OnStart(std::function<void()> callback);
  Tween OnUpdate(std::function<void()> callback);
  Tween OnComplete(std::function<void()> callback);

  /// For sequences. The sequence takes `next` over and starts it after all that it holds so far.
  Tween Append(Tween next);
  /// Starts `next` together with the tween appended last.
  Tween Join(Tween next);
  Tween AppendInterval(float seconds);
  Tween AppendCallback(std::function<void()> callback);

  /// Not killed, and not over unless it is kept alive.
  bool IsActive() const;
  bool IsPlaying() const;
  /// Stops where it stands, without completing.
  void Kill();
  /// Jumps to the end and calls the completion callback. An endless tween has no end and goes on.
  void Complete();
  /// Back to the start value and before the delay, paused.
  void Rewind();
  void Play();
  void Pause();

 private:
  friend class Tweens;
  explicit Tween(Ref<TweenState> state) : state(state) {}

  Tween Insert(Tween next, bool withLast);

  Ref<TweenState> state;
};

/// Tweens anything that can be read, written and blended: a float, Vec2, Vec3 or Color.
template <class T, class Get, class Set>
Tween TweenValue(const Tracked& target, Get get, Set set, T to, float duration) {
  return Tween::Create(target, duration, [=]() -> Tween::Apply {
    return [set, to, from = T(get())](float progress) { set(progress == 1 ? to : Lerp(from, to, progress)); };
  });
}

/// Tweens a field of `target`.
template <class T>
Tween TweenField(const Tracked& target, T& field, T to, float duration) {
  return TweenValue(
      target, [&field] { return field; }, [&field](T value) { field = value; }, to, duration);
}

/// Kills every tween whose target is exactly this one. Moves, turns and scalings have the Transform as their target.
void KillTweens(const Tracked& target);
bool IsTweening(const Tracked& target);
void PlayTweens(std::string_view id);
void KillTweens(std::string_view id);

}  // namespace engine
