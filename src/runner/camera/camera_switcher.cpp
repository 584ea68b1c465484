#include "runner/camera/camera_switcher.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "foundation/objects/follow_object.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"

namespace TarvelonRunner {
namespace {

// These keep the runner on the left of the menu, whatever the screen's shape.
constexpr float MENU_X_PER_ASPECT = 4.32f;
constexpr float MENU_X = -1.86f;
constexpr float MENU_Z = -12.5f;

}  // namespace

void CameraSwitcher::Describe(engine::Fields& fields) {
  fields.Add("switchingTime", switchingTime);
  fields.Operation("FollowSecondary", this, &CameraSwitcher::FollowSecondary);
}

void CameraSwitcher::OnCreate() {
  FrameMenu();
}

void CameraSwitcher::OnEnable() {
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &CameraSwitcher::Step);
}

void CameraSwitcher::OnDisable() {
  if (auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void CameraSwitcher::FrameMenu() {
  const float aspect = Object().Require<engine::Camera>().Aspect();
  GetTransform().SetPosition({aspect * MENU_X_PER_ASPECT + MENU_X, GetTransform().Position().y, MENU_Z});
}

void CameraSwitcher::FollowSecondary() {
  // A revived run starts again, with the camera already there.
  if (!std::exchange(inMenu, false)) return;
  t = 0;
  start = GetTransform().Position();
  switching = true;
}

void CameraSwitcher::Step() {
  // The window can change its shape.
  if (inMenu) FrameMenu();
  if (!switching) return;

  auto& follower = Object().Require<FollowObject>();
  GetTransform().SetPosition(engine::Lerp(start, follower.Target()->Position(), t));
  if (t >= 1) {
    follower.SetTranslate(true);
    switching = false;
  }
  t = engine::Clamp01(t + engine::Time().DeltaTime() / switchingTime);
}

}  // namespace TarvelonRunner
