/*
 * Implements the Tween handle, a thin front for a TweenState kept in the list of the Tweens
 * system. Create adds a state there; the setters write to it and return another handle to it, so
 * calls can be chained. A sequence is a tween whose parts are moved by its own time. The functions
 * at the end find tweens by target or id and act on them through such handles.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/tween_state.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

template <class T>
void Assign(const Ref<TweenState>& state, T TweenState::*field, T value) {
  // An empty handle is skipped, so setters may be called on one.
  if (state) (*state).*field = std::move(value);
}

void ForEachOf(const Tracked& target, const std::function<void(Tween)>& visit) {
  Use<Tweens>().ForEach([&](const TweenState& tween) { return tween.target == target.GetLife(); }, visit);
}

void ForEachWithId(std::string_view id, const std::function<void(Tween)>& visit) {
  Use<Tweens>().ForEach([&](const TweenState& tween) { return tween.id == id; }, visit);
}

}  // namespace

Tween Tween::Create(const Tracked& target, float duration, Begin begin) {
  Tweens& tweens = Use<Tweens>();
  TweenState& state = *tweens.all.emplace_back(std::make_shared<TweenState>());
  state.target = target.GetLife();
  state.duration = std::max(0.0f, duration);
  state.unscaled = tweens.unscaledByDefault;
  state.begin = std::move(begin);
  return Tween(&state);
}

Tween Tween::Sequence(const Tracked& target) {
  // Length 0 at first; Insert stretches it to hold the parts.
  return Create(target, 0, {});
}

Tween Tween::SetEase(Ease ease) {
  Assign(state, &TweenState::ease, ease);
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  Assign(state, &TweenState::delay, seconds);
  return *this;
}

Tween Tween::SetLoops(int count, bool yoyo) {
  // Any negative count means endless, and 0 becomes a single pass.
  Assign(state, &TweenState::loops, count < 0 ? FOREVER : std::max(count, 1));
  Assign(state, &TweenState::yoyo, yoyo);
  return *this;
}

Tween Tween::SetId(std::string id) {
  Assign(state, &TweenState::id, std::move(id));
  return *this;
}

Tween Tween::SetUnscaled(bool unscaled) {
  Assign(state, &TweenState::unscaled, unscaled);
  return *this;
}

Tween Tween::KeepAlive() {
  Assign(state, &TweenState::keepAlive, true);
  return *this;
}

Tween Tween::OnStart(std::function<void()> callback) {
  Assign(state, &TweenState::onStart, std::move(callback));
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
  Assign(state, &TweenState::onUpdate, std::move(callback));
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
  Assign(state, &TweenState::onComplete, std::move(callback));
  return *this;
}

Tween Tween::Insert(Tween next, bool withLast) {
  if (!IsActive() || !next.IsActive()) return *this;
  // Appending 1 s, joining 2 s and appending 0.5 s starts them at 0, 0 and 2, for a length of 2.5
  // s.
  if (!withLast) state->lastAppendedAt = state->duration;
  // Keeps the part from being killed at its end, as a later pass of the sequence seeks it again.
  next.state->inSequence = true;
  // An endless part is cut to one pass, or its infinite time would become the length of the
  // sequence.
  next.state->loops = std::max(next.state->loops, 1);
  state->parts.push_back({state->lastAppendedAt, next.state->shared_from_this()});
  // The part's time is read now, so its delay and loops have to be set before it is added.
  state->duration = std::max(state->duration, state->lastAppendedAt + next.state->TotalTime());
  return *this;
}

Tween Tween::Append(Tween next) {
  return Insert(next, false);
}

Tween Tween::Join(Tween next) {
  return Insert(next, true);
}

Tween Tween::AppendInterval(float seconds) {
  return IsActive() ? Append(Create(*state, seconds, {})) : *this;
}

Tween Tween::AppendCallback(std::function<void()> callback) {
  // A part without length is over once the sequence reaches it, so its completion runs the
  // callback in each pass.
  return IsActive() ? Append(Create(*state, 0, {}).OnComplete(std::move(callback))) : *this;
}

bool Tween::IsActive() const {
  return state && state->IsAlive();
}

bool Tween::IsPlaying() const {
  // A tween waiting out its delay counts as playing, a kept one that is over does not.
  return IsActive() && !state->paused && !state->completed;
}

void Tween::Kill() {
  Assign(state, &TweenState::killed, true);
}

void Tween::Complete() {
  // Seek also starts a tween that is still in its delay, so its start value is read before the
  // jump.
  if (IsActive() && state->loops != FOREVER) state->Seek(state->TotalTime());
}

void Tween::Rewind() {
  if (!IsActive()) return;
  state->Rewind();
  Pause();
}

void Tween::Play() {
  Assign(state, &TweenState::paused, false);
}

void Tween::Pause() {
  Assign(state, &TweenState::paused, true);
}

void KillTweens(const Tracked& target) {
  ForEachOf(target, &Tween::Kill);
}

bool IsTweening(const Tracked& target) {
  bool any = false;
  ForEachOf(target, [&](Tween tween) { any |= tween.IsPlaying(); });
  return any;
}

void PlayTweens(std::string_view id) {
  ForEachWithId(id, &Tween::Play);
}

void KillTweens(std::string_view id) {
  ForEachWithId(id, &Tween::Kill);
}

}  // namespace engine
