/*
 * Collects reports between frames and turns them into the state that one frame sees. Touch reports
 * wait in a queue until BeginFrame can apply them; keys, text and wheel are simply swapped in.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <utility>

namespace engine {

bool Input::KeyPressed(Key key) const {
  return std::ranges::find(keys, key) != keys.end();
}

void Input::ReportTouchDown(int fingerId, Vec2 position) {
  reports.push_back({fingerId, position, Touch::Phase::Began});
}

void Input::ReportTouchMove(int fingerId, Vec2 position) {
  reports.push_back({fingerId, position, Touch::Phase::Held});
}

void Input::ReportTouchUp(int fingerId) {
  reports.push_back({fingerId, {}, Touch::Phase::Ended});
}

void Input::CancelTouches() {
  // Waiting reports go first, so a touch that no frame has seen yet never begins.
  reports.clear();
  for (const Touch& touch : touches) reports.push_back({touch.fingerId, {}, Touch::Phase::Cancelled});
}

void Input::BeginFrame() {
  std::erase_if(touches, [](const Touch& touch) { return !touch.IsDown(); });
  for (Touch& touch : touches) touch.phase = Touch::Phase::Held;

  // Stops at the first report that must wait, which keeps the order across fingers. For a down and
  // an up in one frame, the up stays queued until the next.
  auto waiting = reports.begin();
  while (waiting != reports.end() && Apply(*waiting)) ++waiting;
  reports.erase(reports.begin(), waiting);

  keys.swap(nextKeys);
  nextKeys.clear();
  typed.swap(nextTyped);
  nextTyped.clear();
  wheel = std::exchange(nextWheel, {});
}

bool Input::Apply(const Touch& report) {
  const auto touch = std::ranges::find(touches, report.fingerId, &Touch::fingerId);
  // Moves and ends of an unknown finger are used up without effect.
  if (touch == touches.end()) {
    if (report.phase == Touch::Phase::Began) touches.push_back(report);
    return true;
  }
  // Each beginning and each end is seen for a frame, at the place where it happened.
  if (touch->phase != Touch::Phase::Held) return false;
  if (report.IsDown()) {
    touch->position = report.position;
  } else {
    touch->phase = report.phase;
  }
  return true;
}

}  // namespace engine
