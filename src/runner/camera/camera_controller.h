#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace TarvelonRunner {

/// Moves the run camera so that its weighted points of focus fit the view, then shakes and tilts it.
class CameraController : public engine::Component {
 public:
  struct PointOfFocus {
    engine::Ref<engine::Transform> transform;
    int weight;
  };

  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

  std::vector<PointOfFocus>& PointsOfFocus() { return pointsOfFocus; }
  /// How hard the camera shakes. The next step cuts it to between 0 and 1.
  float Trauma() const { return trauma; }
  void SetTrauma(float value) { trauma = value; }

 private:
  void Step();
  /// Half the view's angles, in degrees. Taken anew in each step, since the window can change its shape.
  void MeasureAngles();
  engine::Vec3 Framing() const;
  void Tilt();

  engine::Ref<engine::Camera> camera;
  float minZ = 0;
  float maxZ = 0;
  /// For each axis, how much the framing counts against where the camera is.
  engine::Vec3 asymptoticWeight;
  float maxShakeAngle = 0;
  float maxShakeOffset = 0;
  /// Trauma lost in a second.
  float traumaDampRatio = 1;
  int shakeExponent = 2;
  float shakeNoiseFrequency = 1;
  float minXRotation = 0;
  float maxXRotation = 0;
  float minYRotation = 0;
  float maxYRotation = 0;

  std::vector<PointOfFocus> pointsOfFocus;
  float vAngle = 0;
  /// Half of the angle whose tangent is twice the vertical one's times the aspect.
  float hAngle = 0;
  int seed = 0;
  float trauma = 0;
  float gyroXRotation = 0;
  float gyroYRotation = 0;
};

}  // namespace TarvelonRunner
