/*
 * Saves gravity in Setup, scales it in Activate and puts the saved value back in Deactivate, which
 * therefore does no harm after a Setup without an Activate; Update counts down the game time.
 */
#include "world/threats/half_gravity_threat.h"

#include "engine/core/clock.h"
#include "engine/physics/physics.h"

namespace TarvelonRunner {

void HalfGravityThreat::Setup() {
  originalGravity = engine::Use<engine::Physics>().Gravity();
  timeToDeactivate = DURATION;
}

void HalfGravityThreat::Activate() {
  engine::Use<engine::Physics>().SetGravity(originalGravity * GRAVITY_SCALE);
}

bool HalfGravityThreat::Update() {
  timeToDeactivate -= engine::Time().DeltaTime();
  return timeToDeactivate <= 0;
}

void HalfGravityThreat::Deactivate() {
  engine::Use<engine::Physics>().SetGravity(originalGravity);
}

}  // namespace TarvelonRunner
