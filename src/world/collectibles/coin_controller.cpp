/*
 * Gives a pooled coin its look and pays it out when it is touched. Setup decides whether the coin
 * is special, and Collect reads that decision to choose which listeners to raise. Setup must
 * therefore run at each placement: enabling the coin clears only the collected flag, and a reused
 * coin would otherwise keep its former kind.
 */
#include "world/collectibles/coin_controller.h"

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/profile/player.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/missions/characters_missions_managers.h"

namespace TarvelonRunner {

namespace {

constexpr std::string_view NORMAL_SKIN = "normal";
/// Seconds. Keeps neighbouring coins from spinning in step.
constexpr float MAX_HEAD_START = 2;

}  // namespace

void CoinController::Describe(engine::Fields& fields) {
  fields.Add("defaultAnimation", defaultAnimation);
  fields.Add("collectedAnimation", collectedAnimation);
  fields.Require("coinParticles", coinParticles);
  fields.Add("collectingClips", collectingClips);
}

void CoinController::Setup() {
  const float draw = engine::Random().Value();
  const CharacterMission* mission = Tarvelon::CharactersMissions()->Current();
  // One draw serves twice. With a chance of 0.25, a draw of 0.2 makes the coin special and also
  // starts its animation 0.4 seconds in.
  special = mission && mission->Type() == CharacterMissionType::SPECIAL_COIN && draw <= mission->SpecialCoinChance();

  engine::SkeletonRenderer& look = Skeleton();
  look.State().ClearTracks();
  // The mission is read only when special is true, which implies that it is not null.
  look.GetSkeleton().SetSkin(special ? mission->SpecialCoinSkinName() : NORMAL_SKIN);
  look.GetSkeleton().SetToSetupPose();
  look.State().SetAnimation(0, defaultAnimation, true);
  look.Advance(MAX_HEAD_START * draw);
}

void CoinController::Collect() {
  if (collected) return;
  // Set before the listeners run, so that a call back into Collect from one of them pays nothing.
  collected = true;
  coinParticles->Play();
  Tarvelon::Player()->AddTweetCoins(1);
  Tarvelon::SoundEmitter()->PlayOneShotRandom(collectingClips, Tarvelon::Audio()->SfxOutputGroup());
  Skeleton().Play(collectedAnimation);
  collectionListeners.Raise();
  if (special) specialCollectionListeners.Raise();
}

engine::SkeletonRenderer& CoinController::Skeleton() {
  // Looked up on first use and kept for the coin's later rounds through the pool.
  if (!skeleton) skeleton = &Object().Require<engine::SkeletonRenderer>();
  return *skeleton;
}

}  // namespace TarvelonRunner
