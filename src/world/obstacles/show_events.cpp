/*
 * Shows or sounds an obstacle's reaction to a contact that has passed the gate of the base class.
 * The animation and splash effects work on the skeletons of the obstacle's controller, and the
 * splash also needs the contact's position. The others ignore the contact and just play what their
 * fields name, which is why they can share one parameterless Play.
 */
#include "world/obstacles/show_events.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/hash.h"
#include "engine/render/particle_system.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/profile/player.h"
#include "foundation/settings/character.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner {
namespace {

constexpr std::string_view IMPACT_BONE = "impact";

}  // namespace

void ActiveAnimationEvent::Collided(const ObstacleContact& contact) {
  for (engine::SkeletonRenderer* part : controller->Parts()) {
    // A part may be null, which leaves its place without a skeleton.
    if (!part) continue;
    const engine::SkeletonData& data = *part->Data();
    // Chosen for each part by itself. On a deactivator's contact, a part with both animations
    // plays "inactive", one with only "active" falls back to that, and one with neither is left as
    // it is.
    const std::string_view name = !contact.character && data.FindAnimation("inactive") ? "inactive" : "active";
    if (data.FindAnimation(name)) part->State().SetAnimation(0, name, false);
  }
}

// Collided uses the front skeleton and the bone without checking them, so content that lacks
// either has to be refused here.
void SplashEvent::Validate(engine::ContentCheck& check) {
  ObstacleCustomEvent::Validate(check);
  const auto* obstacle = Object().GetComponent<ObstacleController>();
  const engine::SkeletonRenderer* front = obstacle ? obstacle->Front() : nullptr;
  if (!front || !front->Data() || front->Data()->FindBone(IMPACT_BONE) < 0) {
    check.Fail("front", "the obstacle needs a front skeleton with the bone \"impact\"");
  }
}

void SplashEvent::Collided(const ObstacleContact& contact) {
  engine::SkeletonRenderer& front = *controller->Front();
  engine::Skeleton& skeleton = front.GetSkeleton();
  const int bone = skeleton.BoneIndex(IMPACT_BONE);
  const float* setup = skeleton.Data().bones[bone].setup;
  // Only x follows the contact. It is brought into the front's local space and then measured from
  // the root bone: a local x of 5 with the root at 2 gives 3. Height and rotation come from the
  // setup pose, so repeated contacts do not add up.
  const float x = front.GetTransform().ToLocal(contact.position.XY()).x - skeleton.WorldPose(0).origin.x;
  skeleton.SetLocalPose(bone, {x, setup[engine::BONE_Y]}, setup[engine::BONE_ROTATION]);
}

void ParticlesEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("particle", particle);
}

void ParticlesEvent::Play() {
  particle->Play();
}

void RandomSoundEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("clips", clips);
  fields.Add("volume", volume);
  fields.Add("pitch", pitch);
  fields.Add("priority", priority);
}

void RandomSoundEvent::Play() {
  Tarvelon::SoundEmitter()->PlayOneShotRandom(clips, Tarvelon::Audio()->ObstaclesOutputGroup(), volume, pitch,
                                              priority);
}

void VrennikParticlesEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("m_SkeletonAnimation", m_SkeletonAnimation);
  fields.Require("m_SkinName", m_SkinName);
  fields.Require("m_Particles", m_Particles);
}

void VrennikParticlesEvent::Play() {
  if (Tarvelon::Player()->CurrentCharacter()->HandlerHash() != vrennikHash) return;
  const engine::Skeleton& skeleton = m_SkeletonAnimation->GetSkeleton();
  // Compares addresses, so the skin must be the very one that this skeleton's data holds under the
  // name.
  if (&skeleton.CurrentSkin() == skeleton.Data().FindSkin(m_SkinName)) m_Particles->Play();
}

}  // namespace TarvelonRunner
