#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/tarvelon.h"
#include "meta/missions/characters_missions_managers.h"
#include "world/collectibles/coin_controller.h"
#include "world/collectibles/flying_special_object_controller.h"
#include "world/collectibles/running_object_controller.h"

namespace TarvelonRunner {

/// While it is enabled, an event of the collectible on its object counts as a step of the runner's mission. Each link
/// names the collectible that it finds on its object when it is created.
template <class Collectible, engine::Event<> Collectible::*EVENT, void (CharactersMissionsManagers::*STEP)()>
class CollectibleMissionLink : public engine::Component {
 public:
  void OnEnable() override { (Controller().*EVENT).Add(this, &CollectibleMissionLink::Step); }
  void OnDisable() override { (Controller().*EVENT).RemoveAll(this); }

 protected:
  virtual Collectible& Controller() = 0;

 private:
  void Step() { ((*Tarvelon::CharactersMissions()).*STEP)(); }
};

class CoinCharacterMissionLink
    : public CollectibleMissionLink<CoinController, &CoinController::specialCollectionListeners,
                                    &CharactersMissionsManagers::SpecialCoinCollected> {
 public:
  void OnCreate() override { coinController = &Object().Require<CoinController>(); }

 private:
  CoinController& Controller() override { return *coinController; }

  engine::Ref<CoinController> coinController;
};

class FlyingSpecialObjectCharacterMissionLink
    : public CollectibleMissionLink<FlyingSpecialObjectController, &FlyingSpecialObjectController::collectionListeners,
                                    &CharactersMissionsManagers::SpecialFlyingObjectCollected> {
 public:
  void OnCreate() override { objectController = &Object().Require<FlyingSpecialObjectController>(); }

 private:
  FlyingSpecialObjectController& Controller() override { return *objectController; }

  engine::Ref<FlyingSpecialObjectController> objectController;
};

class RunningObjectCharacterMissionLink
    : public CollectibleMissionLink<RunningObjectController, &RunningObjectController::collisionListeners,
                                    &CharactersMissionsManagers::RunningObjectCollided> {
 public:
  void OnCreate() override { objectController = &Object().Require<RunningObjectController>(); }

 private:
  RunningObjectController& Controller() override { return *objectController; }

  engine::Ref<RunningObjectController> objectController;
};

}  // namespace TarvelonRunner
