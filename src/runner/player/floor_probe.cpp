/*
 * Looks for ground by circle, by a fan of rays or by a single ray. Every probe ends in Settle,
 * which sets onFloor and blends the new normals with the normal left by the previous probe, so the
 * result depends on earlier calls as well.
 */
#include "runner/player/floor_probe.h"

#include "engine/physics/collider.h"

namespace TarvelonRunner {
namespace {

using engine::Vec2;

// In radii of the foot.
constexpr float TOUCH_REACH = 1.1f;
constexpr float CLOSE_REACH = 1.5f;

/// Anything steeper is a wall.
constexpr float MAX_SLOPE = 70;
constexpr float NEW_NORMAL_WEIGHT = 0.35f;

// From down-left to down-right.
constexpr int FAN_RAYS = 9;
constexpr float FAN_START = 30;
constexpr float FAN_SPACING = 15;

Vec2 FanDirection(int ray) {
  // Ray 0 is turned 30 degrees from straight left, ray 4 is turned 90 and points straight down,
  // and ray 8 is turned 150.
  return Vec2{-1, 0}.Rotated(FAN_START + FAN_SPACING * static_cast<float>(ray));
}

}  // namespace

std::span<const engine::Hit> FloorProbe::Touch(Vec2 center, float radius, engine::LayerMask layers) {
  auto& physics = engine::Use<engine::Physics>();
  const int found = physics.CircleCast(center, radius * TOUCH_REACH, {0, -1}, 0, layers, floorHits);
  Vec2 sum;
  int count = 0;
  for (int i = 0; i < found; ++i) {
    if (floorHits[i].collider->IsTrigger() || AngleBetween(floorHits[i].normal, {0, 1}) >= MAX_SLOPE) continue;
    sum += floorHits[i].normal;
    // Accepted hits are packed to the front of the same array; count never exceeds i, so no unread
    // hit is overwritten.
    floorHits[count++] = floorHits[i];
  }
  Settle(sum, count);
  closeToFloor = onFloor || physics.CircleCast(center, radius * CLOSE_REACH, {0, -1}, 0, layers);
  return std::span(floorHits).first(count);
}

void FloorProbe::Scan(Vec2 center, float radius, engine::LayerMask layers) {
  Vec2 sum;
  int count = 0;
  closeToFloor = false;
  for (int ray = 0; ray < FAN_RAYS; ++ray) {
    const auto hit = engine::Use<engine::Physics>().Raycast(center, FanDirection(ray), radius * CLOSE_REACH, layers);
    if (!hit) continue;
    closeToFloor = true;
    // For a foot of radius 1, a hit at 1.3 makes the floor close but adds nothing to the normal,
    // while one at 1.05 does both.
    if (hit->distance > radius * TOUCH_REACH) continue;
    sum += hit->normal;
    ++count;
  }
  Settle(sum, count);
}

void FloorProbe::LookDown(Vec2 center, float reach, engine::LayerMask layers) {
  const auto hit = engine::Use<engine::Physics>().Raycast(center, {0, -1}, reach, layers);
  Settle(hit ? hit->normal : Vec2{}, hit ? 1 : 0);
  closeToFloor = onFloor;
}

void FloorProbe::Settle(Vec2 normalSum, int count) {
  onFloor = count > 0;
  const Vec2 average = onFloor ? normalSum / static_cast<float>(count) : Vec2{};
  // From a normal of (0, 1) and an average of (1, 0), the blend is (0.35, 0.65), about (0.47,
  // 0.88) once normalized. Losing the floor clears the normal, so the first contact afterwards
  // takes the average whole instead of blending with an old slope.
  groundNormal =
      onFloor && groundNormal != Vec2{} ? engine::Lerp(groundNormal, average, NEW_NORMAL_WEIGHT).Normalized() : average;
}

}  // namespace TarvelonRunner
