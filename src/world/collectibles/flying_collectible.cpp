/*
 * Flies an object along a course over the ground until a derived class takes over. Launch sets the
 * runner, the starting point and the speed, and until then no step moves anything. Each physics
 * step calls the virtual Fly, which updates the course and lets Bob turn it into a position, while
 * OnFrame adjusts the speed. Disabling drops the runner, so each reuse needs a new Launch.
 */
#include "world/collectibles/flying_collectible.h"

#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "foundation/utils/interpolation.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/obstacle_custom_event.h"

namespace TarvelonRunner {

namespace {

// Seconds after the launch.
constexpr float SLOWING_STARTS = 2;
constexpr float SLOWING_ENDS = 5;
constexpr float SLOWED_SPEED_FACTOR = 0.6f;

// The ray starts above the object, so that the floor is still found when the object has dipped a
// little below it.
constexpr float PROBE_RISE = 10;
constexpr float PROBE_LENGTH = 150;
constexpr float FLIGHT_HEIGHT = 5;
/// The part of the way to that height that one step covers.
constexpr float HEIGHT_EASING = 0.02f;
constexpr float BOB_AMPLITUDE = 4;
constexpr float BOB_FREQUENCY = 4;

}  // namespace

void FlyingCollectible::Describe(engine::Fields& fields) {
  fields.Require("floorLayer", floorLayer);
}

void FlyingCollectible::OnCreate() {
  for (ObstacleCustomEvent* effect : Object().GetComponents<ObstacleCustomEvent>()) customEvents.emplace_back(effect);
}

void FlyingCollectible::OnEnable() {
  // Pooled objects come back with the flags of their last catch.
  justCollected = collected = false;
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &FlyingCollectible::Step);
}

void FlyingCollectible::OnDisable() {
  characterController = nullptr;
  // Unlike OnEnable, this allows for the manager being gone.
  if (const auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void FlyingCollectible::Launch(engine::Vec2 from, float launchSpeed, PlayerCharacterController& runner) {
  characterController = &runner;
  course = from;
  speed = initialSpeed = launchSpeed;
  physicsTime = setupTime = engine::Time().Now();
  GetTransform().SetPosition({from, 0});
}

void FlyingCollectible::OnFrame() {
  if (!characterController || characterController->IsDead()) return;
  const auto age = static_cast<float>(engine::Time().Now() - setupTime);
  // Past the window the speed keeps its last value. A launch at 10 slows from second 2 and is
  // close to 6 from second 5 on.
  if (age < SLOWING_STARTS || age > SLOWING_ENDS) return;
  speed = Interpolation::Sine(initialSpeed, SLOWED_SPEED_FACTOR * initialSpeed,
                              (age - SLOWING_STARTS) / (SLOWING_ENDS - SLOWING_STARTS));
}

void FlyingCollectible::Step() {
  physicsTime += engine::Time().DeltaTime();
  if (characterController) Fly();
}

void FlyingCollectible::Fly() {
  const engine::Vec2 above = GetTransform().Position().XY() + engine::Vec2{0, PROBE_RISE};
  if (const auto floor = engine::Use<engine::Physics>().Raycast(above, {0, -1}, PROBE_LENGTH, floorLayer.Mask())) {
    // With the floor at 0 and the course at 20, the target is 5 and one step lowers the course to
    // 19.7. Over a gap without floor the height stays as it is.
    course.y = engine::Lerp(course.y, floor->point.y + FLIGHT_HEIGHT, HEIGHT_EASING);
  }
  // Once the runner is dead the object stops advancing but goes on bobbing.
  if (!characterController->IsDead()) course.x += speed * engine::Time().DeltaTime();
  Bob(BOB_AMPLITUDE, BOB_FREQUENCY);
}

void FlyingCollectible::Bob(float amplitude, float frequency) {
  // At a frequency of 4 a full wave takes about 1.57 seconds.
  const auto wave = static_cast<float>(std::sin(frequency * physicsTime));
  GetTransform().SetPosition({course.x, course.y + amplitude * wave, 0});
}

void FlyingCollectible::TriggerEffects() {
  for (const auto& effect : customEvents) {
    // The references are checked each time, as an effect may be gone since OnCreate collected
    // them.
    if (effect && effect->IsRunning()) effect->CollidedInternal(characterController.Get());
  }
}

}  // namespace TarvelonRunner
