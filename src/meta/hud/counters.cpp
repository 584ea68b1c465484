/*
 * Keeps the number labels for coins, best distance, current distance and total score. A
 * RollingCounter asks its subclass for the Target; UpdateCounter sets the speed and raises
 * `updating`, and OnFrame writes the label and moves the value until the target has been written.
 * The other two counters do not roll: one follows an event, the other is written once.
 */
#include "meta/hud/counters.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_gameplay_status.h"

namespace TarvelonRunner {

void RollingCounter::Describe(engine::Fields& fields) {
  fields.Require("counter", counter);
  fields.Add("tweenTimeInSeconds", tweenTimeInSeconds);
  fields.Add("stepClip", stepClip);
  fields.Add("stepClipOutput", stepClipOutput);
  fields.Add("stepSeconds", stepSeconds);
  fields.Operation("Updated", this, &RollingCounter::Updated);
}

void RollingCounter::Updated() {
  currentValue = Target();
  UpdateCounter();
}

void RollingCounter::UpdateCounter(float tweenTime) {
  if (tweenTime > 0) {
    // From 100 to 250 in one second gives 150 per second. A lower target gives a negative speed,
    // which OnFrame takes as a sign to jump.
    amountPerSecond = (static_cast<double>(Target()) - currentValue) / tweenTime;
  } else {
    currentValue = Target();
  }
  currentFloatValue = currentValue;
  updating = true;
}

void RollingCounter::OnFrame() {
  if (!updating) return;
  // `digits` is the least width: with 4, 42 reads "0042", and longer numbers appear in full.
  counter->SetText(fmt::format("{:0{}}", currentValue, digits));
  const int target = Target();
  // Tested after the text is written, so rolling stops only once the label itself shows the
  // target.
  updating = currentValue != target;
  currentFloatValue += amountPerSecond * engine::Time().DeltaTime();
  // Stops the roll at the target instead of past it. The inner max keeps the upper bound from
  // falling below 0, which clamp does not allow.
  const int rolled = static_cast<int>(std::clamp(currentFloatValue, 0.0, static_cast<double>(std::max(target, 0))));
  const int shown = std::exchange(currentValue, amountPerSecond > 0 ? rolled : target);
  sinceStep += engine::Time().DeltaTime();
  // Ticks only if the whole number has grown; at 0.1 s that is at most ten times a second.
  if (currentValue > shown && sinceStep >= stepSeconds && stepClip) {
    sinceStep = 0;
    Tarvelon::SoundEmitter()->PlayOneShot(stepClip, stepClipOutput);
  }
}

int CoinCounter::Target() const {
  return Tarvelon::Player()->TweetCoins();
}

void CoinCounter::OnFrame() {
  // Sets the value before the base class writes, so a coin shows in the same frame.
  if (Tarvelon::Session()->isRunning && Target() != currentValue) UpdateCounter(0);
  RollingCounter::OnFrame();
}

int HighScoreCounter::Target() const {
  return Tarvelon::Player()->HighScore();
}

void DistanceCounter::Describe(engine::Fields& fields) {
  fields.Require("playerStatus", playerStatus);
  fields.Require("counter", counter);
}

void DistanceCounter::OnStart() {
  playerStatus->intDistanceListeners.Add(this, &DistanceCounter::Show);
}

void DistanceCounter::Show(int distance) {
  counter->SetText(fmt::format("{:03}", distance));
}

void TotalScoreCounter::Describe(engine::Fields& fields) {
  fields.Require("counter", counter);
}

void TotalScoreCounter::OnCreate() {
  // Read once at creation; a score that changes later does not reach this label.
  counter->SetText(fmt::format("{:05}", Tarvelon::Player()->AccumulatedScore()));
}

}  // namespace TarvelonRunner
