/*
 * Steers the run camera by moving three points of focus that a CameraController on the same object
 * frames. OnCreate makes the points and hands them over with their weights. On each fixed update,
 * Step finds the floor at the followed object, eases the projection length towards the wanted one,
 * and from these derives a main, a ground and an upper target. The points then approach their
 * targets at different rates, which smooths out jumps in the floor.
 */
#include "runner/camera/camera_setter.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "runner/camera/camera_controller.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

using engine::Lerp;
using engine::Vec2;

constexpr Vec2 UP{0, 1};
constexpr float RAY_LENGTH = 2000;
constexpr float LOOK_AHEAD_RAY_HEIGHT = 100;
/// From this far above the floor, the camera follows the runner itself.
constexpr float FULL_FOLLOW_HEIGHT = 10;
constexpr float ULTRA_CLOSE_UP_FACTOR = 0.75f;
constexpr float FAR_GROUND_SHARE = 0.4f;

// The three weights add up to 27, so the main point has 12/27 of the say in the framing, about
// 44%.
constexpr int MAIN_WEIGHT = 12;
constexpr int UP_WEIGHT = 5;
constexpr int GROUND_WEIGHT = 10;

// The part of the way that each goes in a step.
constexpr float PROJECTION_APPROACH = 0.02f;
constexpr float MAIN_APPROACH = 0.95f;
constexpr float GROUND_APPROACH = 0.4f;
constexpr float UP_APPROACH = 0.3f;

using HitBuffer = std::array<engine::Hit, 5>;

// The result points into the caller's buffer, so the buffer must outlive it. No more than five
// hits fit.
std::span<engine::Hit> Cast(Vec2 origin, Vec2 direction, engine::LayerMask layers, HitBuffer& buffer) {
  return std::span(buffer).first(engine::Use<engine::Physics>().Raycast(origin, direction, RAY_LENGTH, layers, buffer));
}

void Approach(engine::Transform& point, Vec2 target, float part) {
  point.SetPosition(Lerp(point.Position().XY(), target, part));
}

}  // namespace

void CameraSetter::Describe(engine::Fields& fields) {
  fields.Require("followObject", followObject);
  fields.Require("projectionLength", projectionLength);
  fields.Require("maxProjectionLength", maxProjectionLength);
  fields.Require("closeUpProjectionLength", m_CloseUpProjectionLength);
  fields.Add("upDeltaYAdjustmentFactor", upDeltaYAdjustmentFactor);
  fields.Add("upXProjectionLengthFactor", upXProjectionLengthFactor);
  fields.Add("upYProjectionLengthFactor", upYProjectionLengthFactor);
  fields.Add("deepestFollowedFall", deepestFollowedFall);
  fields.Add("bodyBelowHead", bodyBelowHead);
}

void CameraSetter::OnCreate() {
  // Taken once, from the object followed at the start. Death and speed are still read from the
  // runner after followObject has been switched to its head.
  playerCharacterController = &followObject->Object().Require<PlayerCharacterController>();
  floorMockupLayer = engine::LayersNamed({"FloorMockup"});
  floorLayer = engine::LayersNamed({"Floor"});
  const auto addPoint = [this](const char* name, int weight) {
    // Beside the camera: in its scene, but not moving with it.
    engine::SceneObject& point = engine::SceneObject::Create(name, &Object());
    point.SetParent(Object().Parent());
    point.GetTransform().SetPosition(followObject->Position());
    // The controller keeps pointing at these transforms, and Step moves them through the same
    // ones.
    Object().Require<CameraController>().PointsOfFocus().push_back({&point.GetTransform(), weight});
    return &point.GetTransform();
  };
  mainPoFTransform = addPoint("mainPoF", MAIN_WEIGHT);
  upPoFTransform = addPoint("upPoF", UP_WEIGHT);
  groundPoFTransform = addPoint("groundPoF", GROUND_WEIGHT);
  // Starts at the normal length, as easing up from zero would take many steps.
  actualProjectionLength = projectionLength;
}

void CameraSetter::OnEnable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &CameraSetter::Step);
}

void CameraSetter::OnDisable() {
  if (auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void CameraSetter::Step() {
  // FindMainPosition has to come first: it sets mainPosition and otherFloors, which GroundAhead
  // reads. Without a floor, the points stay where they are.
  if (!followObject || !FindMainPosition()) return;
  // Each step closes 2% of the gap, so after 50 steps towards a fixed length about 36% of it is
  // left.
  actualProjectionLength =
      std::min(Lerp(actualProjectionLength, WantedProjectionLength(), PROJECTION_APPROACH), maxProjectionLength);

  const float aspect = engine::Use<engine::Screen>().Aspect();
  const float reach = actualProjectionLength * aspect;
  const Vec2 secondaryGroundPosition = GroundAhead(reach);
  // With a length of 10 and an aspect of 2, the floor is sampled 20 and 40 ahead, and the blend of
  // the two lies 28 ahead.
  const Vec2 tertiaryGroundPosition = GroundAhead(2 * reach);
  const Vec2 groundPosition = Lerp(secondaryGroundPosition, tertiaryGroundPosition, FAR_GROUND_SHARE);
  // On a slope the ground point already stretches the view, so the upper point gives way.
  const Vec2 rise{reach * upXProjectionLengthFactor, actualProjectionLength / aspect * upYProjectionLengthFactor};
  // Shortens the rise along its own direction, by the same amount for a climb as for a drop. A
  // rise of {3, 4}, a ground point 5 higher and a factor of 0.5 take off 2.5 and leave {1.5, 2}.
  const Vec2 upPosition = mainPosition + rise -
                          rise.Normalized() * (std::abs(groundPosition.y - mainPosition.y) * upDeltaYAdjustmentFactor);

  Approach(*mainPoFTransform, mainPosition, MAIN_APPROACH);
  Approach(*groundPoFTransform, groundPosition, GROUND_APPROACH);
  Approach(*upPoFTransform, upPosition, UP_APPROACH);
}

bool CameraSetter::FindMainPosition() {
  const Vec2 followed = followObject->Position().XY();
  HitBuffer belowBuffer, aboveBuffer;
  // Both rays start one unit above the object, so that a floor right at its feet still counts as
  // below.
  const auto below = Cast(followed + UP, -UP, floorMockupLayer, belowBuffer);
  const auto above = Cast(followed + UP, UP, floorMockupLayer, aboveBuffer);
  if (below.empty() && above.empty()) return false;

  // The floor below wins. The one above serves when the object has dropped beneath the mock-up
  // floor.
  const engine::Hit& floor = below.empty() ? above.front() : below.front();
  if (playerCharacterController->IsDead()) {
    // The camera settles on the floor under the body, or goes down with a body that lies in a ditch below it. One
    // that a pit swallows has no ground under it, and the camera stays with the pit.
    mainPosition = floor.point;
    if (followed.y < floor.point.y &&
        engine::Use<engine::Physics>().Raycast(followed + UP, -UP, bodyBelowHead + 1, floorLayer)) {
      // With the default values and the floor at 0, a head at -5 gives -8, while a head at -11
      // gives -12, the deepest allowed.
      mainPosition.y = std::max(followed.y - bodyBelowHead, floor.point.y - deepestFollowedFall);
    }
  } else {
    // The distance includes the extra unit at the start of the ray. A runner 4 above the floor is
    // 5 from it, so the point lies halfway, 2 above the floor.
    mainPosition = Lerp(floor.point, followed, std::min(floor.distance / FULL_FOLLOW_HEIGHT, 1.0f));
  }

  otherFloors.clear();
  for (const auto hits : {below, above}) {
    for (const engine::Hit& hit : hits) {
      // Compares addresses and not values: below and above still view the buffers that floor
      // refers into.
      if (&hit != &floor) otherFloors.push_back(&hit.collider->Object());
    }
  }
  return true;
}

float CameraSetter::WantedProjectionLength() const {
  if (ultraCloseUp) return ULTRA_CLOSE_UP_FACTOR * m_CloseUpProjectionLength;
  if (closeUp) return m_CloseUpProjectionLength;
  const float initialSpeed = Tarvelon::Game()->MovementInfo().InitialSpeed();
  return projectionLength * std::max(1.0f, playerCharacterController->ActualSpeed() / initialSpeed);
}

Vec2 CameraSetter::GroundAhead(float distance) const {
  HitBuffer buffer;
  const Vec2 level = mainPosition + Vec2{distance, 0};
  const auto hits = Cast(level + UP * LOOK_AHEAD_RAY_HEIGHT, -UP, floorMockupLayer, buffer);

  // Of several floors, the one nearest to the runner's height counts most.
  float height = 0;
  float total = 0;
  for (const engine::Hit& hit : hits) {
    // Floors over or under the runner's own are left out, so that they don't pull the camera off
    // its route.
    if (std::ranges::count(otherFloors, &hit.collider->Object()) > 0) continue;
    // The lower bound of 1 prevents a division by zero at the runner's exact height. Floors 2 and
    // 8 above it weigh 0.5 and 0.125, which gives a height of 3.2 above it.
    const float weight = 1 / std::max(std::abs(hit.point.y - level.y), 1.0f);
    height += hit.point.y * weight;
    total += weight;
  }
  if (total > 0) return {level.x, height / total};
  // Reached when nothing was hit, or when all the hits were on otherFloors.
  return hits.empty() ? level : hits.back().point;
}

}  // namespace TarvelonRunner
