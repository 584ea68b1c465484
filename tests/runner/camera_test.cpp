/*
 * Lets the runner fall into a ditch and checks for four seconds that what the camera follows stays
 * within the view.
 */
#include "engine/render/camera.h"
#include "runner/camera/camera_setter.h"
#include "runner/track_test.h"

namespace TarvelonRunner::test {
namespace {

using CameraTest = TrackTest;

TEST_F(CameraTest, ARunnerWhoDiesInADitchStaysInThePicture) {
  // Below the mock-up floor, which runs level over the ditch.
  StartRun("[[[-50, 0], [40, 0], [40.4, -9], [50, -9], [50.4, 0], [5000, 0]]]");
  ASSERT_TRUE(driver.WaitUntil([&] { return Position().y < -5; }, 5));
  // The fall may have killed the runner already; either way it is dead before the followed object
  // is read.
  if (!runner->IsDead()) runner->Kill();

  const engine::Transform& followed = *driver.Find("RunCamera")->Require<CameraSetter>().followObject;
  const engine::Camera& camera = driver.Find("RunCamera")->Require<engine::Camera>();
  driver.Wait(0.25);  // the camera's catching up
  // Counts quarter seconds since the death: one has passed, so step 2 is checked at 0.5 s and step
  // 16 at 4 s.
  for (int step = 2; step <= 16; ++step) {
    driver.Wait(0.25);
    const engine::Vec3 seen = camera.WorldToViewport(followed.Position());
    EXPECT_TRUE(seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.1f && seen.y < 0.9f)
        << "at " << step * 0.25 << " s the head is at " << seen.x << ", " << seen.y << " of the view";
  }
}

}  // namespace
}  // namespace TarvelonRunner::test
