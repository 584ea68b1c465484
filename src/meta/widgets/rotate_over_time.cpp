/*
 * Turns its object every late frame by the speed times the frame's seconds, so the pace does not
 * depend on the frame rate.
 */
#include "meta/widgets/rotate_over_time.h"

#include "engine/core/clock.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

void RotateOverTime::Describe(engine::Fields& fields) {
  fields.Add("speed", speed);
  fields.Add("unscaled", unscaled);
}

void RotateOverTime::OnLateFrame() {
  const float seconds = unscaled ? engine::Time().UnscaledDeltaTime() : engine::Time().DeltaTime();
  // At 10 degrees per second a frame of 0.02 s adds 0.2 degrees; wrapping keeps the angle from
  // growing without end.
  GetTransform().SetLocalRotation(engine::WrapAngle(GetTransform().LocalRotation() + speed * seconds));
}

}  // namespace TarvelonRunner
