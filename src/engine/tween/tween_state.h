#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

/// What a Tween handle points to. A sequence is a tween with parts.
struct TweenState : Tracked, std::enable_shared_from_this<TweenState> {
  struct Part {
    float start = 0;
    std::shared_ptr<TweenState> tween;
  };

  bool IsAlive() const { return !killed && target.IsAlive(); }
  /// From before the delay to the end of the last loop.
  float TotalTime() const;
  /// Shows the state at `time` since before the delay, calling whatever callbacks that passes.
  void Seek(float time);
  /// Restores the start values, and makes the callbacks due again.
  void Rewind();

  Life target;
  std::string id;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  bool yoyo = false;
  bool unscaled = false;
  bool keepAlive = false;

  Tween::Begin begin;
  Tween::Apply apply;
  std::function<void()> onStart, onUpdate, onComplete;
  std::vector<Part> parts;
  float lastAppendedAt = 0;

  float elapsed = 0;
  int pass = 0;
  bool started = false;
  bool completed = false;
  bool paused = false;
  bool killed = false;
  bool inSequence = false;

 private:
  void Show(int newPass, float timeInPass);
  void RewindParts();
  void Notify(const std::function<void()>& callback) const;
};

}  // namespace engine
