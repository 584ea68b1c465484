/*
 * Counts game time and real time per frame and cuts game time into fixed physics steps. BeginFrame
 * adds the scaled time to unstepped, and each BeginStep that returns true takes one step out of
 * it.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

// Keeps rounding from putting a step that is due exactly now into the next frame.
constexpr double STEP_TOLERANCE = 1e-7;

}  // namespace

void FrameClock::SetTimeScale(float scale) {
  timeScale = std::max(0.0f, scale);
}

void FrameClock::SetFixedStep(float seconds) {
  fixedStep = std::max(MIN_STEP, seconds);
}

float FrameClock::StepProgress() const {
  return std::clamp(static_cast<float>(unstepped) / fixedStep, 0.0f, 1.0f);
}

void FrameClock::BeginFrame(double realSeconds) {
  const double real = std::clamp<double>(realSeconds, 0, MAX_FRAME);
  const double scaled = real * timeScale;
  unscaledDeltaTime = static_cast<float>(real);
  deltaTime = static_cast<float>(scaled);
  unscaledNow += real;
  now += scaled;
  unstepped += scaled;
  stepsThisFrame = 0;
  ++frameCount;
}

bool FrameClock::BeginStep() {
  // The scale is tested too, because a step may set it to 0 while deltaTime still holds this
  // frame's time.
  if (deltaTime == 0 || timeScale == 0 || unstepped + STEP_TOLERANCE < fixedStep) return false;
  if (stepsThisFrame++ == MAX_STEPS_PER_FRAME) {
    // Drops the backlog but for one step: at scale 2 a frame of 0.1 s brings ten steps of 0.02 s,
    // of which eight run and one stays due.
    unstepped = fixedStep;
    return false;
  }
  stepLength = fixedStep;
  unstepped -= stepLength;
  stepping = true;
  return true;
}

std::int64_t WallClock::UtcMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::LocalOffsetMillis(std::int64_t utcMillis) const {
  const std::time_t seconds = utcMillis / 1000;
  std::tm local{};
  return localtime_r(&seconds, &local) ? local.tm_gmtoff * 1000 : 0;
}

}  // namespace engine
