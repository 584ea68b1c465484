/*
 * Plays the particles that belong to a character's body: fire and acid for each region, dust at
 * each step, and a burst whenever it is set up. Initialize hangs the fire and acid systems on the
 * ragdoll's bones and subscribes to the character's burn events and the skeleton's animation
 * events. From then on those events drive everything, and a body part is looked up in REGIONS to
 * find its systems.
 */
#include "runner/effects/character_particles_controller.h"

#include <span>

#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "runner/body/character_controller.h"
#include "runner/body/ragdoll.h"

namespace TarvelonRunner {
namespace {

struct Region {
  int part;
  std::string_view bone;
  std::string_view fireField;
  std::string_view acidField;
};

// The position in this table is also the index into fireParticles and acidParticles, which
// Describe fills in the same order.
constexpr Region REGIONS[] = {
    {BodyParts::LOWER_HEAD, "blood_torso_upper", "fireParticle_head", "acidParticle_head"},
    {BodyParts::MID_TORSO, "blood_torso_lower", "fireParticle_torso", "acidParticle_torso"},
    {BodyParts::LEFT_ARM, "blood_l_arm", "fireParticle_l_arm", "acidParticle_l_arm"},
    {BodyParts::RIGHT_ARM, "blood_r_arm", "fireParticle_r_arm", "acidParticle_r_arm"},
    {BodyParts::LEFT_LEG, "blood_l_leg", "fireParticle_l_leg", "acidParticle_l_leg"},
    {BodyParts::RIGHT_LEG, "blood_r_leg", "fireParticle_r_leg", "acidParticle_r_leg"},
};

// A part without a row in REGIONS matches nothing, and the call does nothing.
void SetBurning(std::span<const engine::Ref<engine::ParticleSystem>> byRegion, int part, bool burning) {
  for (size_t i = 0; i < byRegion.size(); ++i) {
    if (REGIONS[i].part != part) continue;
    byRegion[i]->Object().SetActive(burning);
    burning ? byRegion[i]->Play() : byRegion[i]->Stop();
  }
}

}  // namespace

void CharacterParticlesController::Describe(engine::Fields& fields) {
  static_assert(std::size(REGIONS) == REGION_COUNT);
  fields.Add("dustParticle", dustParticle);
  fields.Add("groundParticle", groundParticle);
  fields.Require("changeCharacterParticle", changeCharacterParticle);
  for (size_t i = 0; i < REGION_COUNT; ++i) {
    fields.Require(REGIONS[i].fireField, fireParticles[i]);
    fields.Require(REGIONS[i].acidField, acidParticles[i]);
  }
}

void CharacterParticlesController::Initialize() {
  for (size_t i = 0; i < REGION_COUNT; ++i) {
    engine::SceneObject& bone = Object().Require<Ragdoll>().GetBoneTransform(REGIONS[i].bone).Object();
    for (const Particles& particles : {fireParticles[i], acidParticles[i]}) {
      // A fire that was burning before a rebuild goes out here, until the next burn event lights
      // it.
      particles->Object().SetActive(false);
      // Keeping the local pose gives each system the same offset from the new bone as it had from
      // the old one.
      particles->Object().SetParent(&bone, engine::Keep::LocalPose);
    }
  }

  using Self = CharacterParticlesController;
  // Initialize runs again after each rebuild. Without the removal, every handler would be added
  // once more and run several times for one event.
  const auto listenOnce = [this](auto& event, auto handler) {
    event.RemoveAll(this);
    event.Add(this, handler);
  };
  auto& character = Object().Require<CharacterController>();
  listenOnce(Object().Require<engine::SkeletonRenderer>().State().eventListeners, &Self::HandleAnimationEvent);
  listenOnce(character.characterBurnedWithFire, &Self::PlayFireParticle);
  listenOnce(character.characterBurnedWithAcid, &Self::PlayAcidParticle);
  listenOnce(character.characterStopedBurning, &Self::StopBurningParticles);
  changeCharacterParticle->Play();
}

void CharacterParticlesController::PlayFireParticle(int bodyPart) {
  SetBurning(fireParticles, bodyPart, true);
}

void CharacterParticlesController::PlayAcidParticle(int bodyPart) {
  SetBurning(acidParticles, bodyPart, true);
}

// The event names just the part and not what burned it, so both kinds are stopped.
void CharacterParticlesController::StopBurningParticles(int bodyPart) {
  SetBurning(fireParticles, bodyPart, false);
  SetBurning(acidParticles, bodyPart, false);
}

void CharacterParticlesController::HandleAnimationEvent(const std::string& name) {
  if (name != "DoStep") return;
  // Both systems are optional in Describe, so either can be unset.
  if (dustParticle) dustParticle->Play();
  if (groundParticle) groundParticle->Play();
}

}  // namespace TarvelonRunner
