#pragma once

#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class Text;
}

namespace TarvelonRunner {

class PlayerGameplayStatus;

/// A number label that rolls up to a new value at a steady speed, and drops to a lower one at once.
class RollingCounter : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override { Updated(); }
  void OnFrame() override;

  /// Rolls from the value on show.
  void UpdateCounter() { UpdateCounter(tweenTimeInSeconds); }
  void UpdateCounter(float tweenTime);
  /// Shows the value without a roll.
  void Updated();

 protected:
  explicit RollingCounter(int digits) : digits(digits) {}
  virtual int Target() const = 0;

  int currentValue = 0;

 private:
  int digits;
  engine::Ref<engine::Text> counter;
  float tweenTimeInSeconds = 1;
  bool updating = false;
  // Doubles: a float cannot hold every balance, and one rounded past the largest int turns negative as an int.
  double currentFloatValue = 0;
  double amountPerSecond = 0;
  /// Ticks as it rolls up, at most once in `stepSeconds`.
  SoundClip stepClip;
  engine::MixerGroup stepClipOutput;
  float stepSeconds = 0.1f;
  float sinceStep = 0;
};

/// The player's balance. During a run it shows each coin at once.
class CoinCounter : public RollingCounter {
 public:
  CoinCounter() : RollingCounter(4) {}
  void OnFrame() override;

 private:
  int Target() const override;
};

/// The player's best distance.
class HighScoreCounter : public RollingCounter {
 public:
  HighScoreCounter() : RollingCounter(3) {}

 private:
  int Target() const override;
};

/// The metres of this run.
class DistanceCounter : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override;

 private:
  void Show(int distance);

  engine::Ref<PlayerGameplayStatus> playerStatus;
  engine::Ref<engine::Text> counter;
};

/// The metres of all the player's runs.
class TotalScoreCounter : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  engine::Ref<engine::Text> counter;
};

}  // namespace TarvelonRunner
