#include "engine/tween/tween_state.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Frame times add up with rounding; a tween of a whole number of frames still ends on its last one.
constexpr float TIME_TOLERANCE = 1e-5f;

}  // namespace

float TweenState::TotalTime() const {
  return loops == Tween::FOREVER ? std::numeric_limits<float>::infinity()
                                 : delay + duration * static_cast<float>(loops);
}

void TweenState::Seek(float time) {
  elapsed = time;
  if (completed || !IsAlive() || time + TIME_TOLERANCE < delay) return;
  if (!started) {
    started = true;
    Notify(onStart);
    if (!IsAlive()) return;
    if (!apply && begin) apply = begin();
  }

  const bool over = time + TIME_TOLERANCE >= TotalTime();
  if (over || duration <= 0) {
    Show(std::max(loops, 1) - 1, duration);
  } else {
    const float running = std::max(0.0f, time - delay);
    const int passes = static_cast<int>(running / duration);
    Show(passes, running - static_cast<float>(passes) * duration);
  }
  Notify(onUpdate);

  if (!over || !IsAlive()) return;
  completed = true;
  // Dead first, so that the callback sees its target at rest and may tween it anew.
  killed = !keepAlive && !inSequence;
  // A copy, since the callback may replace itself.
  if (const std::function<void()> callback = onComplete) callback();
}

void TweenState::Show(int newPass, float timeInPass) {
  if (newPass != pass) {
    for (size_t i = 0; i < parts.size() && IsAlive(); ++i) parts[i].tween->Seek(duration - parts[i].start);
    RewindParts();
    pass = newPass;
  }
  for (size_t i = 0; i < parts.size() && IsAlive(); ++i) parts[i].tween->Seek(timeInPass - parts[i].start);
  if (!apply) return;
  const float t = duration > 0 ? timeInPass / duration : 1;
  apply(Eased(ease, yoyo && pass % 2 == 1 ? 1 - t : t));
}

void TweenState::Rewind() {
  RewindParts();
  if (started && apply && IsAlive()) apply(0);
  elapsed = 0;
  pass = 0;
  started = completed = false;
}

void TweenState::RewindParts() {
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) part->tween->Rewind();
}

void TweenState::Notify(const std::function<void()>& callback) const {
  if (callback && IsAlive()) callback();
}

}  // namespace engine
