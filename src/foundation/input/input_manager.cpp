/*
 * Recounts the touches outside the interface in each frame and notes when the latest one began,
 * which is what the two reads of the component are answered from.
 */
#include "foundation/input/input_manager.h"

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/scene/fields.h"
#include "engine/ui/pointers.h"

namespace TarvelonRunner {

void InputManager::Describe(engine::Fields& fields) {
  fields.Add("timeToIgnoreTouch", timeToIgnoreTouch);
}

void InputManager::OnFrame() {
  touchCount = 0;
  for (const engine::Touch& touch : engine::Use<engine::Input>().Touches()) {
    if (engine::Use<engine::Pointers>().IsOverInterface(touch.fingerId)) continue;
    ++touchCount;
    if (touch.phase == engine::Touch::Phase::Began) lastTouchTime = engine::Time().UnscaledNow();
  }
}

bool InputManager::JustTouched() const {
  // With a window of 0.25 and a touch at 5.0, this holds up to and including 5.25.
  return m_Enabled && engine::Time().UnscaledNow() - lastTouchTime <= timeToIgnoreTouch;
}

}  // namespace TarvelonRunner
