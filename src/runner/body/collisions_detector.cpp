/*
 * Passes the trigger contacts of one body part on to the components of whatever was touched.
 * OnStart looks up the player and the layers once, and both handlers read these fields later. A
 * contact on the coin layer goes to slow-time areas, running objects and collectibles, and one on
 * an obstacle layer goes to the obstacle. Leaving matters only to a slow-time area.
 */
#include "runner/body/collisions_detector.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "runner/player/player_character_controller.h"
#include "world/collectibles/coin_controller.h"
#include "world/collectibles/flying_chest_controller.h"
#include "world/collectibles/flying_special_object_controller.h"
#include "world/collectibles/pig_controller.h"
#include "world/collectibles/running_object_controller.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/obstacles/slow_time_scale_area.h"

namespace TarvelonRunner {
namespace {

template <class Collectible>
void Collect(const engine::SceneObject& touched) {
  if (auto* collectible = touched.GetComponent<Collectible>()) collectible->Collect();
}

}  // namespace

void CollisionsDetector::OnStart() {
  // The cast gives null for a character that is not a player. Such a character ignores the coin
  // layer entirely but still hits obstacles, and is reported to them as not immune.
  playerController = dynamic_cast<PlayerCharacterController*>(controller.Get());
  coinLayer = engine::LayerNamed("Coin");
  obstacleLayers = engine::LayersNamed({"Obstacle", "SolidObstacle"});
}

void CollisionsDetector::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& touched = other.Object();
  if (playerController && touched.GetLayer() == coinLayer) TouchCollectible(touched);
  if (!(touched.GetLayer().Mask() & obstacleLayers)) return;
  if (auto* obstacle = touched.GetComponent<ObstacleController>()) {
    obstacle->Collide(controller.Get(), playerController && playerController->IsImmune(), bodyPartIndex,
                      GetTransform().Position(), other);
  }
}

void CollisionsDetector::TouchCollectible(const engine::SceneObject& touched) {
  // Reads playerController without a null test, since OnTriggerEnter has made it. A dead player
  // starts no slow-time area and meets no running object, but the four collectibles below are
  // still collected.
  if (!playerController->IsDead()) {
    if (auto* area = touched.GetComponent<SlowTimeScaleArea>()) area->StartCollision(*controller, bodyPartIndex);
    if (auto* running = touched.GetComponent<RunningObjectController>()) running->Collide(*playerController);
  }
  Collect<CoinController>(touched);
  Collect<FlyingChestController>(touched);
  Collect<FlyingSpecialObjectController>(touched);
  Collect<PigController>(touched);
}

void CollisionsDetector::OnTriggerExit(engine::Collider& other) {
  // There is no test for death here, so an area that was entered alive is also told when the body
  // part leaves it after death.
  if (!playerController || other.Object().GetLayer() != coinLayer) return;
  if (auto* area = other.Object().GetComponent<SlowTimeScaleArea>()) area->StopCollision(*controller, bodyPartIndex);
}

}  // namespace TarvelonRunner
