/*
 * Counts down as the followed object moves and, when the count falls below zero, tries to emit one
 * particle ahead of it. Step runs on the physics manager's fixed update while the component is
 * enabled. EmitAhead probes the ground at several points and gives up where it is missing or too
 * uneven.
 */
#include "world/scenery/foreground_controller.h"

#include <algorithm>
#include <array>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"

namespace TarvelonRunner {
namespace {

using engine::Vec2;

constexpr Vec2 DOWN{0, -1};
constexpr float PROBE_LENGTH = 50;
constexpr size_t MAX_HITS = 5;
constexpr Vec2 PLANT_PROBE{15, 5};
constexpr Vec2 SIDE_PROBES[] = {{12, 5}, {18, 5}};
constexpr Vec2 FAR_PROBE{25, 20};
constexpr float MAX_SPREAD = 1.7f;

/// The further back the camera is, the lower a plant must stand to stay below the track.
float SinkFor(float cameraZ) {
  // Both limits are exclusive: -28 gives 5, as does exactly -31, while exactly -25 gives 3.5.
  return cameraZ < -31 ? 6 : cameraZ < -25 ? 5 : 3.5f;
}

}  // namespace

void ForegroundController::Describe(engine::Fields& fields) {
  fields.Require("followObject", followObject);
  fields.Require("particles", particles);
  fields.Add("minDist", minDist);
  fields.Add("maxDist", maxDist);
}

void ForegroundController::OnStart() {
  distance = engine::Random().Range(minDist, maxDist);
  // Starts from the present x, so that the first step does not count the way from the origin.
  lastDistance = followObject->Position().x;
  groundLayer = engine::LayerNamed("Floor").Mask();
}

void ForegroundController::OnEnable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &ForegroundController::Step);
}

void ForegroundController::OnDisable() {
  // The manager may already be gone when this is disabled, in which case there is nothing to
  // unsubscribe from.
  if (const auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void ForegroundController::Step() {
  if (paused) return;
  const float x = followObject->Position().x;
  // With a fixed step of 0.02, moving 10 units takes 0.2 off the count, so a count of 5 lasts for
  // 250 units. Moving back adds to it.
  distance -= (x - lastDistance) * engine::Time().FixedStep();
  lastDistance = x;
  if (distance >= 0) return;
  EmitAhead();
  // Drawn anew even if EmitAhead refused the spot, so a refusal waits for a whole new count
  // instead of probing again at the next step.
  distance = engine::Random().Range(minDist, maxDist);
}

void ForegroundController::EmitAhead() {
  const engine::Vec3 follow = followObject->Position();
  const auto ground =
      engine::Use<engine::Physics>().Raycast(follow.XY() + PLANT_PROBE, DOWN, PROBE_LENGTH, groundLayer);
  if (!ground) return;

  float low = ground->point.y;
  float high = low;
  for (Vec2 offset : SIDE_PROBES) {
    // A probe that finds no ground counts as level with the lowest point so far and cannot cause a
    // refusal.
    const float y = Probe(offset).value_or(low);
    low = std::min(low, y);
    high = std::max(high, y);
  }
  const float further = Probe(FAR_PROBE).value_or(low);
  // With the ground at 0 and the sides at 0.5 and -0.5, a far point at 1.5 makes a spread of 2 and
  // is refused; one at 1 makes 1.5 and passes. The far point only takes part in this test, not in
  // the plant's height.
  if (std::max(high, further) - std::min(low, further) > MAX_SPREAD) return;

  particles->GetTransform().SetLocalPosition({ground->point.x, low - SinkFor(follow.z), 0});
  particles->GetTransform().SkipInterpolation();
  particles->Emit(1);
}

std::optional<float> ForegroundController::Probe(Vec2 offset) const {
  std::array<engine::Hit, MAX_HITS> hits;
  const int count = engine::Use<engine::Physics>().Raycast(followObject->Position().XY() + offset, DOWN, PROBE_LENGTH,
                                                           groundLayer, hits);
  if (count == 0) return std::nullopt;
  return hits[count - 1].point.y;
}

}  // namespace TarvelonRunner
