#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/tarvelon.h"
#include "meta/missions/characters_missions_managers.h"
#include "world/collectibles/coin_controller.h"
#include "world/collectibles/flying_special_object_controller.h"
#include "world/collectibles/running_object_controller.h"

namespace TarvelonRunner {

/// While it is enabled, an event of the collectible on its object counts as a step of the runner's mission. Each link
/// finds the collectible that it names on its object when it is created.
template <class Collectible, engine::Event<> Collectible::*EVENT, void (CharactersMissionsManagers::*STEP)()>
class CollectibleMissionLink : public engine::Component {
 public:
  void OnCreate() override { collectible = &Object().template Require<Collectible>(); }
  void OnEnable() override { ((*collectible).*EVENT).Add(this, &CollectibleMissionLink::Step); }
  void OnDisable() override { ((*collectible).*EVENT).RemoveAll(this); }

 private:
  void Step() { ((*Tarvelon::CharactersMissions()).*STEP)(); }

  engine::Ref<Collectible> collectible;
};

class CoinCharacterMissionLink
    : public CollectibleMissionLink<CoinController, &CoinController::specialCollectionListeners,
                                    &CharactersMissionsManagers::SpecialCoinCollected> {};

class FlyingSpecialObjectCharacterMissionLink
    : public CollectibleMissionLink<FlyingSpecialObjectController, &FlyingSpecialObjectController::collectionListeners,
                                    &CharactersMissionsManagers::SpecialFlyingObjectCollected> {};

class RunningObjectCharacterMissionLink
    : public CollectibleMissionLink<RunningObjectController, &RunningObjectController::collisionListeners,
                                    &CharactersMissionsManagers::RunningObjectCollided> {};

}  // namespace TarvelonRunner
