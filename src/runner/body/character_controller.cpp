/*
 * Builds a body from a character's skeleton and keeps the strength of its parts. The `Initialize`
 * overloads all lead to `Rebuild`, which resets parts, ragdoll and detectors between two hooks of
 * the derived class. Damage, burns and death first ask that class for leave, then act on the
 * ragdoll, and then tell the class or the listeners.
 */
#include "runner/body/character_controller.h"

#include <array>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/packages/asset_package_store.h"
#include "foundation/profile/player.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "runner/body/collisions_detectors_controller.h"
#include "runner/body/ragdoll.h"

namespace TarvelonRunner {
namespace {

constexpr float CROSS_FADE = 0.4f;  // seconds

using RagdollOperation = void (Ragdoll::*)();

// By part number, read with at(): GCC's undefined-behaviour checker misreads an index into a plain array of member
// pointers.
constexpr std::array<RagdollOperation, BodyParts::COUNT> LOSE_OPERATIONS = {
    &Ragdoll::LoseUpperHead, &Ragdoll::LoseLowerHead,  &Ragdoll::LoseUpperTorso,
    &Ragdoll::LoseMidTorso,  &Ragdoll::LoseLowerTorso, &Ragdoll::LoseLeftArm,
    &Ragdoll::LoseRightArm,  &Ragdoll::LoseLeftLeg,    &Ragdoll::LoseRightLeg,
};
// Both lists must keep the order of `BodyParts`, as the part number is the index. An entry left
// out at the end would be a null member pointer.
constexpr std::array<RagdollOperation, BodyParts::COUNT> BURN_OPERATIONS = {
    &Ragdoll::BurnUpperHead, &Ragdoll::BurnLowerHead,  &Ragdoll::BurnUpperTorso,
    &Ragdoll::BurnMidTorso,  &Ragdoll::BurnLowerTorso, &Ragdoll::BurnLeftArm,
    &Ragdoll::BurnRightArm,  &Ragdoll::BurnLeftLeg,    &Ragdoll::BurnRightLeg,
};

}  // namespace

void CharacterController::OnCreate() {
  skeletonAnimation = &Object().Require<engine::SkeletonRenderer>();
  ragdoll = &Object().Require<Ragdoll>();
  collisionsDetectorsController = &Object().Require<CollisionsDetectorsController>();
}

void CharacterController::Initialize() {
  const Player& player = *Tarvelon::Player();
  const Character* wanted = player.IsTryingACharacter()
                                ? Tarvelon::Game()->Characters().at(player.DemoCharacterHandlerHash())
                                : player.CurrentCharacter();
  // Compares pointers. A body built straight from skeleton data has a null `character`, so the
  // roster's character is built again after it.
  if (wanted != character) Initialize(wanted);
}

void CharacterController::Initialize(const Character* shown) {
  character = shown;
  StartRoutine(InitializeRoutine());
}

void CharacterController::Initialize(engine::Asset<engine::SkeletonData> skeletonData) {
  // Cleared before `Rebuild`, which then uses a strength multiplier of 1.
  character = nullptr;
  Rebuild(std::move(skeletonData));
}

engine::Routine CharacterController::InitializeRoutine() {
  // `character` must not be null here.
  const std::string& handler = character->Handler();
  if (auto skeletonData = AssetPackageStore::LoadAsset<engine::SkeletonData>("characters/spines/" + handler,
                                                                             handler + "_SkeletonData")) {
    Rebuild(std::move(skeletonData));
  } else {
    engine::LogError("the character \"{}\" has no skeleton", handler);
  }
  co_return;
}

void CharacterController::Rebuild(engine::Asset<engine::SkeletonData> skeletonData) {
  // The hook runs while the old skeleton is still in place. The ragdoll and the detectors are
  // initialized only after the new data is set, and `AfterInitialization` sees the finished body.
  BeforeInitialization();
  skeletonAnimation->SetData(std::move(skeletonData));
  skeletonAnimation->State().mix = CROSS_FADE;
  bodyPartsActive.fill(true);
  bodyPartsStrength.fill(Tarvelon::Game()->CharacterDefaultStrength() *
                         (character ? character->StrengthMultiplier() : 1));
  ragdoll->Initialize();
  collisionsDetectorsController->Initialize();
  AfterInitialization();
}

bool CharacterController::HurtBodyPart(int part, int damage) {
  if (!CanGetDamage()) return false;
  // Damage adds up: a part with strength 15 survives a blow of 10 with 5 left, and the next one
  // takes it to -5 and off. `at` throws for a part number out of range, so the plain indexing
  // below is within bounds.
  bodyPartsStrength.at(part) -= static_cast<float>(damage);
  // A part that is already inactive still loses strength but cannot come off again.
  if (!bodyPartsActive[part] || bodyPartsStrength[part] > 0) return false;
  ((*ragdoll).*LOSE_OPERATIONS.at(part))();
  LoseBodyPart(part);
  return true;
}

bool CharacterController::BurnBodyPartWith(int part, BurnTypes burnType) {
  // Burning takes no strength, and a part that is inactive does not catch fire.
  if (!CanGetDamage() || !bodyPartsActive.at(part)) return false;
  ((*ragdoll).*BURN_OPERATIONS.at(part))();
  (burnType == BurnTypes::ACID ? characterBurnedWithAcid : characterBurnedWithFire).Raise(part);
  return true;
}

bool CharacterController::Kill() {
  // Asked first, so a corpse, which `AfterKill` marks as killed, returns false the second time.
  if (!CanDie()) return false;
  ragdoll->Kill();
  AfterKill();
  return true;
}

void CharacterController::FallIntoPit() {
  ragdoll->ClearHipXVelocity();
}

}  // namespace TarvelonRunner
