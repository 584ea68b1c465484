/*
 * Places a camera on each fixed update so that a set of weighted points fits its view. Step
 * measures the view's angles, asks Framing for the ideal position, goes part of the way there, and
 * lays a noise shake over the result. Others fill the list of points through PointsOfFocus and set
 * the trauma that drives the shake. Where the device allows it, Tilt then turns the gyroscope's
 * rate into a small lean of the main camera.
 */
#include "runner/camera/camera_controller.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "platform/device.h"

namespace TarvelonRunner {
namespace {

using engine::Vec2;
using engine::Vec3;

// With an axis weight of 1, a camera 8 units off its framing goes 6 of them in a step.
constexpr float APPROACH = 0.75f;
/// Small enough for a float to tell neighbouring rows of the noise apart.
constexpr int NOISE_ROWS = 1 << 16;
constexpr float GYRO_GAIN = 0.2f;
// Pulls the tilt back to zero once the device is still. At a steady rate of 1 the tilt settles at
// -3.8, where the 0.2 gained and the 5% lost cancel out, unless a limit stops it sooner.
constexpr float GYRO_RECENTERING = 0.95f;

}  // namespace

void CameraController::Describe(engine::Fields& fields) {
  fields.Require("camera", camera);
  fields.Require("minZ", minZ);
  fields.Require("maxZ", maxZ);
  fields.Require("asymptoticWeight", asymptoticWeight);
  fields.Add("maxShakeAngle", maxShakeAngle);
  fields.Add("maxShakeOffset", maxShakeOffset);
  fields.Add("traumaDampRatio", traumaDampRatio);
  fields.Add("shakeExponent", shakeExponent);
  fields.Add("shakeNoiseFrequency", shakeNoiseFrequency);
  fields.Add("minXRotation", minXRotation);
  fields.Add("maxXRotation", maxXRotation);
  fields.Add("minYRotation", minYRotation);
  fields.Add("maxYRotation", maxYRotation);
}

void CameraController::OnEnable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &CameraController::Step);
}

void CameraController::OnStart() {
  seed = engine::Random().Range(0, NOISE_ROWS);
}

void CameraController::OnDisable() {
  if (auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

// Needs at least one point and a total weight that isn't zero, since it divides by the total. Step
// returns early on an empty list.
Vec3 CameraController::Framing() const {
  float total = 0;
  Vec2 center;
  // Summed from the camera, as far down the track the products would lose their last digits.
  const Vec2 here = GetTransform().Position().XY();
  for (const auto& [point, weight] : pointsOfFocus) {
    total += static_cast<float>(weight);
    center += (point->Position().XY() - here) * static_cast<float>(weight);
  }
  center = here + center / total;

  const float verticalSlope = std::tan(vAngle * engine::DEG_TO_RAD);
  const float horizontalSlope = std::tan(hAngle * engine::DEG_TO_RAD);
  float distance = 0;
  for (const auto& [point, weight] : pointsOfFocus) {
    const float dx = std::abs(point->Position().x - center.x);
    const float dy = std::abs(point->Position().y - center.y);
    // The larger offset decides which slope counts: with dx 3, dy 4 and a vertical slope of 0.5,
    // this point asks for a distance of 8. The result is a weighted mean and not the largest
    // distance, so a light point far out can still fall outside the view.
    distance += static_cast<float>(weight) / total * (dx < dy ? dy / verticalSlope : dx / horizontalSlope);
  }
  // The camera stands on the negative side of z, so minZ is the limit for how far back it goes.
  return {center, engine::Clamp(-distance, minZ, maxZ)};
}

// Has to run before Framing, which divides by the slopes of both angles.
void CameraController::MeasureAngles() {
  vAngle = camera->fieldOfView / 2;
  hAngle = std::atan(2 * std::tan(vAngle * engine::DEG_TO_RAD) * camera->Aspect()) / 2 * engine::RAD_TO_DEG;
}

void CameraController::Step() {
  if (pointsOfFocus.empty()) return;
  MeasureAngles();
  const Vec3 current = GetTransform().Position();
  const Vec3 way = Framing() - current;
  const Vec3 base =
      current + Vec3{way.x * asymptoticWeight.x, way.y * asymptoticWeight.y, way.z * asymptoticWeight.z} * APPROACH;

  // SetTrauma stores whatever it is given, so the range is enforced here before the power is
  // taken.
  trauma = engine::Clamp01(trauma);
  // With an exponent of 2, a trauma of 0.5 shakes at a quarter of full strength.
  const float shake = std::pow(trauma, static_cast<float>(shakeExponent));
  // Each row gives its own curve over time, so the angle, x and y don't move in step. Doubling and
  // subtracting 1 makes the shake go both ways around zero.
  const auto noise = [&](int row) {
    const auto time = static_cast<float>(engine::Time().Now() * shakeNoiseFrequency);
    return shake * (2 * engine::PerlinNoise(time, static_cast<float>(seed + row)) - 1);
  };
  GetTransform().SetRotation(maxShakeAngle * noise(0));
  GetTransform().SetPosition(base + Vec3{noise(1), noise(2), 0} * maxShakeOffset);
  trauma = engine::Clamp01(trauma - traumaDampRatio * engine::Time().DeltaTime());

  if (Tarvelon::Session()->supportsGyroscope && !Tarvelon::Session()->lowSpecsDevice) Tilt();
}

void CameraController::Tilt() {
  const Vec3 rate = engine::Use<platform::Device>().rotationRate.value_or(Vec3{});
  gyroXRotation = engine::Clamp(gyroXRotation - GYRO_GAIN * rate.x, minXRotation, maxXRotation) * GYRO_RECENTERING;
  gyroYRotation = engine::Clamp(gyroYRotation - GYRO_GAIN * rate.y, minYRotation, maxYRotation) * GYRO_RECENTERING;
  // The main camera is the one that shows this one's view.
  if (engine::Camera* shown = engine::Camera::Main()) shown->tilt = {gyroXRotation, gyroYRotation};
}

}  // namespace TarvelonRunner
