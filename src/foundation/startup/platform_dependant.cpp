/*
 * Reads the platform from the scene data and, on creation, destroys the object unless it is
 * ANDROID.
 */
#include "foundation/startup/platform_dependant.h"

#include "engine/scene/fields.h"

namespace TarvelonRunner {

void PlatformDependant::Describe(engine::Fields& fields) {
  fields.Add("platform", platform);
}

void PlatformDependant::OnCreate() {
  if (platform != Platform::ANDROID) Object().Destroy();
}

}  // namespace TarvelonRunner
