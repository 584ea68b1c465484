#pragma once

#include <cstdint>

#include "engine/core/services.h"

namespace engine {

/// Game time and real time as the frames have counted them, in seconds.
class FrameClock {
 public:
  static constexpr float BASE_STEP = 0.02f;
  /// The game shrinks the step with the time scale, down to nothing in a pause.
  static constexpr float MIN_STEP = 0.0002f;
  /// A longer frame counts as this long, so a stall slows the game instead of skipping it.
  static constexpr float MAX_FRAME = 0.1f;
  static constexpr int MAX_STEPS_PER_FRAME = 8;

  /// Game time of this frame or, inside a physics step, of that step.
  float DeltaTime() const { return stepping ? stepLength : deltaTime; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime; }
  double Now() const { return now; }
  double UnscaledNow() const { return unscaledNow; }
  std::uint64_t FrameCount() const { return frameCount; }

  float TimeScale() const { return timeScale; }
  /// Counts from the next frame. Never below 0.
  void SetTimeScale(float scale);
  float FixedStep() const { return fixedStep; }
  /// Counts from the next step. Never below MIN_STEP.
  void SetFixedStep(float seconds);

  bool InPhysicsStep() const { return stepping; }
  /// How far game time has got from the last physics step towards the next, 0 to 1.
  float StepProgress() const;

 private:
  friend class Engine;

  void BeginFrame(double realSeconds);
  /// False when no further step is due in this frame.
  bool BeginStep();
  void EndStep() { stepping = false; }

  double now = 0;
  double unscaledNow = 0;
  double unstepped = 0;
  std::uint64_t frameCount = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedStep = BASE_STEP;
  float stepLength = BASE_STEP;
  int stepsThisFrame = 0;
  bool stepping = false;
};

inline FrameClock& Time() {
  return Use<FrameClock>();
}

/// The date and time of day. This one is the machine's; tests and scenarios install their own.
class WallClock {
 public:
  virtual ~WallClock() = default;

  /// Milliseconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t UtcMillis() const;
  /// What to add to that instant to get local time.
  virtual std::int64_t LocalOffsetMillis(std::int64_t utcMillis) const;
};

}  // namespace engine
