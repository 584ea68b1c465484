#include "playtest/run_forecast.h"

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/wall_sensor.h"
#include "world/collectibles/pig_controller.h"

namespace playtest {
namespace {

using namespace engine;

constexpr float SIGHT = 80;  // world units
/// A hazard that sinks more slowly is running downhill.
constexpr float MIN_FALL_SPEED = 6;
/// The runner, as circles at these heights above the middle of its foot.
constexpr float BODY_HEIGHTS[] = {0, 0.8f, 1.6f};
constexpr float BODY_RADIUS = 0.85f;
/// How far the ground may rise or sink in a step and still carry the foot.
constexpr float GROUND_REACH = 0.35f;
/// The least upward part of the normal of a surface to stand on.
constexpr float MIN_FOOTING = 0.6f;
/// No drop that can be survived gets this fast.
constexpr float DEADLY_FALL_SPEED = 50;
constexpr float MIN_SPEED = 6;

}  // namespace

void RunForecast::Observe(TarvelonRunner::PlayerCharacterController& runner) {
  const auto& tuning = TarvelonRunner::Tarvelon::Game()->MovementInfo();
  now = {runner.FootCenter(), runner.Body().Velocity(), runner.IsOnFloor()};
  ground = LayersNamed({"Floor", "SolidObstacle"});
  footRadius = runner.FootCollider().Radius();
  groundSpeed = std::max(runner.ActualSpeed(), MIN_SPEED);
  jumpVelocity = runner.JumpVelocity();
  longJumpPush = jumpVelocity.y * tuning.LongJumpForceRatio();
  gravity = Use<Physics>().Gravity().y;
  fallGravityScale = tuning.FallGravityScale();
  ObserveHazards();
}

void RunForecast::ObserveHazards() {
  hazards.clear();
  std::array<Hit, 96> hits;
  const int count = Use<Physics>().CircleCast(now.foot, SIGHT, {1, 0}, 0, LayersNamed({"Obstacle"}), hits);
  for (const Hit& hit : std::span(hits).first(count)) {
    // The pig does no harm, and hovers just where a jump goes.
    if (hit.collider->Object().GetComponentInParents<TarvelonRunner::PigController>()) continue;
    Hazard& hazard = hazards.emplace_back(Hazard{hit.collider, hit.collider->Bounds()});
    const Body* body = hit.collider->Object().GetComponentInParents<Body>();
    if (!body) continue;
    if (body->Velocity().y > -MIN_FALL_SPEED) {
      hazard.velocity.x = body->Velocity().x;
      continue;
    }
    hazard.velocity = body->Velocity();
    hazard.gravity = gravity * body->gravityScale;
    for (float time = 0; time < hazard.stopTime; time += STEP) {
      const Vec2 way = hazard.Travel(time + STEP) - hazard.Travel(time);
      if (Use<Physics>().Raycast(body->Position() + hazard.Travel(time), way, way.Length(), ground))
        hazard.stopTime = time + STEP / 2;
    }
  }
}

Vec2 RunForecast::Hazard::Travel(float time) const {
  time = std::min(time, stopTime);
  return (velocity + Vec2{0, gravity * time / 2}) * time;
}

RunForecast::Moment RunForecast::Run(const Moment& from) const {
  Moment next = from;
  next.time += STEP;
  next.onGround ? FollowGround(next) : Fly(next);
  if (next.velocity.y < -DEADLY_FALL_SPEED || TarvelonRunner::FindDeadlyWall(next.foot, ground)) next.harm += FATAL;
  if (std::ranges::any_of(hazards, [&](const Hazard& hazard) { return Touches(hazard, next); })) ++next.harm;
  return next;
}

RunForecast::Moment RunForecast::Jump(const Moment& from, int holdSteps) const {
  Moment moment = from;
  moment.onGround = false;
  moment.velocity = jumpVelocity;
  for (int step = 0; !moment.onGround && moment.harm < FATAL; ++step) {
    if (step > 0 && step <= holdSteps) moment.velocity.y += longJumpPush;
    moment = Run(moment);
  }
  return moment;
}

void RunForecast::FollowGround(Moment& moment) const {
  moment.velocity = {groundSpeed, 0};
  moment.foot += moment.velocity * STEP;
  const Vec2 above = moment.foot + Vec2{0, GROUND_REACH};
  const auto hit = Use<Physics>().CircleCast(above, footRadius, {0, -1}, 2 * GROUND_REACH, ground);
  if (hit && hit->distance == 0) {
    moment.harm += FATAL;
  } else if (hit && hit->normal.y >= MIN_FOOTING) {
    moment.foot = above - Vec2{0, hit->distance};
  } else {
    moment.onGround = false;
  }
}

void RunForecast::Fly(Moment& moment) const {
  moment.velocity.y += gravity * (moment.velocity.y < 0 ? fallGravityScale : 1) * STEP;
  const Vec2 way = moment.velocity * STEP;
  const auto hit = Use<Physics>().CircleCast(moment.foot, footRadius, way, way.Length(), ground);
  if (!hit || Dot(hit->normal, way) >= 0) {
    moment.foot += way;
    return;
  }
  moment.foot += way.Normalized() * hit->distance;
  moment.onGround = hit->normal.y >= MIN_FOOTING;
  // Being stopped in the air is as good as dead.
  if (!moment.onGround) moment.harm += FATAL;
}

bool RunForecast::Touches(const Hazard& hazard, const Moment& moment) const {
  // The runner is moved back instead of the hazard on, so that a cast can tell.
  const Vec2 foot = moment.foot - hazard.Travel(moment.time);
  return std::ranges::any_of(BODY_HEIGHTS, [&](float height) {
    const Vec2 center = foot + Vec2{0, height};
    const Vec2 extent{BODY_RADIUS, BODY_RADIUS};
    if (!hazard.collider || !hazard.bounds.Overlaps(Rect::Between(center - extent, center + extent))) return false;
    std::array<Hit, 8> hits;
    Use<Physics>().CircleCast(center, BODY_RADIUS, {1, 0}, 0, hazard.collider->Object().GetLayer().Mask(), hits);
    return std::ranges::count(hits, hazard.collider.Get(), &Hit::collider) > 0;
  });
}

}  // namespace playtest
