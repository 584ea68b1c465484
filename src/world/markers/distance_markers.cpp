/*
 * Stands two kinds of marker along the track: a board that moves on by a hundred metres at a time,
 * and a dancer at the player's own high score. The shared part subscribes to the distance,
 * converts metres to world units and plays the cheer, whose animation events set off fireworks at
 * the bones they name. The board looks for floor until it finds some and moves on once passed. The
 * dancer switches itself on near the record and follows the runner's height.
 */
#include "world/markers/distance_markers.h"

#include <algorithm>
#include <array>

#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/text.h"
#include "foundation/profile/player.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"

namespace TarvelonRunner {

namespace {

constexpr std::string_view FIREWORK_EVENT = "particles:";
/// In the order of `fireworksParticles`. Any other bone gets the first.
constexpr std::array<std::string_view, 6> FIREWORK_BONES{"fire1",    "fire2",    "rocket_b_l",
                                                         "rocket_l", "rocket_r", "rocket_b_r"};

constexpr int BOARD_INTERVAL = 100;  // metres
constexpr float PROBE_RISE = 20;
constexpr float PROBE_LENGTH = 150;

constexpr int MIN_DANCER_SCORE = 180;
constexpr int DANCER_LEAD = 90;  // metres
constexpr float WEIGHT_FRAME_RATE = 60;

}  // namespace

void DistanceMarker::Describe(engine::Fields& fields) {
  fields.Require("playerGameplayStatus", playerGameplayStatus);
  fields.Require("characterController", characterController);
  fields.Require("fireworksParticles", fireworksParticles);
  fields.Add("audioMixerGroup", audioMixerGroup);
  fields.Add("sndAirDancer", sndAirDancer);
}

void DistanceMarker::Validate(engine::ContentCheck& check) {
  // `HandleAnimationEvent` uses a bone's place in `FIREWORK_BONES` as the index into the effects,
  // so the sizes must match.
  if (fireworksParticles.size() != FIREWORK_BONES.size()) check.Fail("fireworksParticles", "it takes six effects");
}

void DistanceMarker::OnStart() {
  skeleton = &Object().Require<engine::SkeletonRenderer>();
  skeleton->State().eventListeners.Add(this, &DistanceMarker::HandleAnimationEvent);
  playerGameplayStatus->intDistanceListeners.Add(this, &DistanceMarker::DistanceUpdated);
}

float DistanceMarker::WorldX(int metres) const {
  return static_cast<float>(metres) / playerGameplayStatus->ScaleFactor();
}

float DistanceMarker::RunnerY() const {
  return characterController->GetTransform().Position().y;
}

void DistanceMarker::Cheer() {
  skeleton->Play("active");
  skeleton->State().AddAnimation(0, "idle", true);
  Tarvelon::SoundEmitter()->PlayOneShot(sndAirDancer, audioMixerGroup);
}

void DistanceMarker::HandleAnimationEvent(const std::string& name) {
  if (!name.starts_with(FIREWORK_EVENT)) return;
  const std::string_view bone = std::string_view(name).substr(FIREWORK_EVENT.size());
  const auto known = std::ranges::find(FIREWORK_BONES, bone);
  // `particles:rocket_l` leads to effect 3, and a name outside the list to effect 0.
  engine::ParticleSystem& firework =
      *fireworksParticles[known == FIREWORK_BONES.end() ? 0 : known - FIREWORK_BONES.begin()];
  engine::Skeleton& pose = skeleton->GetSkeleton();
  firework.GetTransform().SetLocalPosition(pose.WorldPose(pose.BoneIndex(bone)).origin);
  firework.Play();
}

void HundredMetersController::Describe(engine::Fields& fields) {
  DistanceMarker::Describe(fields);
  fields.Require("boardText", boardText);
  fields.Add("standShifts", standShifts);
  fields.Add("ditchDepth", ditchDepth);
}

void HundredMetersController::Validate(engine::ContentCheck& check) {
  DistanceMarker::Validate(check);
  if (standShifts.empty()) check.Fail("standShifts", "the board needs at least one place to stand");
}

void HundredMetersController::OnStart() {
  DistanceMarker::OnStart();
  MoveOn();
}

void HundredMetersController::MoveOn() {
  nextScore += BOARD_INTERVAL;
  boardText->SetText(std::to_string(nextScore) + "m");
  // Makes the next report look for floor at the new score.
  located = false;
}

std::optional<engine::Vec2> HundredMetersController::FindStand(engine::Vec2 above) const {
  std::optional<engine::Vec2> stand;
  for (const float shift : standShifts) {
    const auto floor = engine::Use<engine::Physics>().Raycast(above + engine::Vec2{shift, 0}, {0, -1}, PROBE_LENGTH,
                                                              engine::LayersNamed({"Floor"}));
    // Later shifts win unless their floor lies `ditchDepth` or more below the pick so far: with a
    // depth of 2 and a pick at 5, floor at 4 replaces it and floor at 2.5 doesn't.
    if (floor && (!stand || floor->point.y > stand->y - ditchDepth)) stand = floor->point;
  }
  return stand;
}

void HundredMetersController::DistanceUpdated(int distance) {
  // Also when it never found ground: a gap at one hundred must not cost the boards of all the others.
  if (distance > nextScore + PASSED) return MoveOn();
  if (located) {
    if (distance == nextScore) Cheer();
    return;
  }
  const std::optional<engine::Vec2> floor = FindStand({WorldX(nextScore), RunnerY() + PROBE_RISE});
  // Without floor the search is repeated at the next report, from the runner's height at that
  // time.
  located = floor.has_value();
  if (floor) GetTransform().SetPosition(*floor);
}

void AirDancerController::Describe(engine::Fields& fields) {
  DistanceMarker::Describe(fields);
  fields.Require("minWeight", minWeight);
  fields.Require("maxWeight", maxWeight);
  fields.Require("minWeightDistance", minWeightDistance);
}

void AirDancerController::OnStart() {
  DistanceMarker::OnStart();
  // Read once, so a record broken in this run doesn't move the dancer.
  highScore = Tarvelon::Player()->HighScore();
  GetTransform().SetPosition({WorldX(highScore), 0, 0});
  characterController->changeMovementStateListeners.Add(this, &AirDancerController::MovementStateChanged);
  Object().SetActive(false);
}

void AirDancerController::DistanceUpdated(int distance) {
  if (highScore < MIN_DANCER_SCORE) return;
  const int toGo = highScore - distance;
  // With a record of 1000 it appears between 911 and 999 metres, then stays until more than
  // `PASSED` metres beyond. Hidden again past the record, it stays so, as `toGo` has to be
  // positive for it to appear.
  const bool shown = Object().IsActiveSelf() ? toGo >= -PASSED : toGo > 0 && toGo < DANCER_LEAD;
  Object().SetActive(shown);
  if (!shown) return;

  weight = minWeight;
  // The range check also keeps the divisor above zero. With a `minWeightDistance` of 40 and 10
  // metres to go, the weight is three quarters of the way from `minWeight` to `maxWeight`.
  if (onGround && toGo >= 0 && toGo < minWeightDistance) {
    weight = engine::Lerp(maxWeight, minWeight, static_cast<float>(toGo) / static_cast<float>(minWeightDistance));
  }
  if (toGo == 0) Cheer();
}

void AirDancerController::OnFrame() {
  // Keeps the pace the same at any frame rate: a weight of 0.1 covers 0.1 of the gap in a frame at
  // 60 per second and 1 - 0.9 * 0.9 = 0.19 at 30.
  const float covered = 1 - std::pow(1 - weight, engine::Time().DeltaTime() * WEIGHT_FRAME_RATE);
  GetTransform().Translate({0, (RunnerY() - GetTransform().Position().y) * covered});
}

void AirDancerController::MovementStateChanged(CharacterMovementState*, CharacterMovementState* current) {
  onGround = current == PlayerCharacterController::ON_GROUND_STATE;
}

}  // namespace TarvelonRunner
