/*
 * Before subscribers hear of a physics step, the step length is matched to the time scale.
 */
#include "foundation/time/physics_manager.h"

#include "foundation/tarvelon.h"
#include "foundation/time/time_manager.h"

namespace TarvelonRunner {

void PhysicsManager::OnPhysicsStep() {
  Tarvelon::Chronos()->UpdateFixedDeltaTime();
  OnFixedUpdate.Raise();
}

}  // namespace TarvelonRunner
