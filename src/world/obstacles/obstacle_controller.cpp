/*
 * Receives the touches on an obstacle, turns some away, and passes the rest to the effects on the
 * same object whose collider was hit. OnCreate gathers the effects once. Setup must run each time
 * the obstacle is placed, because it clears the flags that limit the shield sound and the
 * first-contact event to one each. Both skeleton parts are dressed and animated together, and a
 * missing one is skipped.
 */
#include "world/obstacles/obstacle_controller.h"

#include <utility>

#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "runner/body/character_controller.h"
#include "world/obstacles/obstacle_custom_event.h"

namespace TarvelonRunner {
namespace {

constexpr float PART_DEPTH = -0.1f;
constexpr std::string_view IDLE_ANIMATION = "idle";
constexpr std::string_view FALLBACK_SKIN = "forest";

std::string_view ChooseSkin(const engine::SkeletonData& data, std::string_view wanted) {
  if (data.FindSkin(wanted)) return wanted;
  return data.FindSkin(FALLBACK_SKIN) ? FALLBACK_SKIN : "default";
}

}  // namespace

void ObstacleController::Describe(engine::Fields& fields) {
  fields.Add("back", back);
  fields.Add("front", front);
  fields.Add("deadlyIfSolid", deadlyIfSolid);
  fields.Add("interactWithDeactivators", interactWithDeactivators);
  fields.Add("interactWithCorpses", interactWithCorpses);
  fields.Add("interactIfImmune", interactIfImmune);
  fields.Add("shieldClips", shieldClips);
}

void ObstacleController::Validate(engine::ContentCheck& check) {
  for (engine::SkeletonRenderer* part : Parts()) {
    // A part may be missing, but one that is there needs data and an idle animation, as Setup
    // reads the first and starts the second.
    if (!part || (part->Data() && part->Data()->FindAnimation(IDLE_ANIMATION))) continue;
    check.Fail(part == Front() ? "front" : "back", "needs a skeleton with the animation \"idle\"");
  }
}

void ObstacleController::OnCreate() {
  for (ObstacleCustomEvent* effect : Object().GetComponents<ObstacleCustomEvent>()) customEvents.push_back(effect);
  for (engine::SkeletonRenderer* part : Parts()) {
    if (part) part->GetTransform().SetLocalPosition({part->GetTransform().LocalPosition().XY(), PART_DEPTH});
  }
  chunkLayer = engine::LayerNamed("Chunk");
}

void ObstacleController::Setup(std::string_view skinName) {
  for (engine::SkeletonRenderer* part : Parts()) {
    if (!part) continue;
    // A mission's animation may have been left half played on a higher track.
    part->State().ClearTracks();
    part->GetSkeleton().SetToSetupPose();
    part->GetSkeleton().SetSkin(ChooseSkin(*part->Data(), skinName));
  }
  SetAnimation(0, IDLE_ANIMATION, true);
  collided = false;
  shieldStruck = false;
}

void ObstacleController::SetAnimation(int track, std::string_view name, bool loop) {
  for (engine::SkeletonRenderer* part : Parts()) {
    if (part) part->State().SetAnimation(track, name, loop);
  }
}

void ObstacleController::Collide(CharacterController* character, bool immune, int bodyPartIndex, engine::Vec3 position,
                                 engine::Collider& obstacleCollider) {
  if (!interactWithCorpses && dynamic_cast<CorpseCharacterController*>(character)) return;
  if (!interactIfImmune && immune) {
    // The exchange marks the strike even when there is no clip to play. A touch turned away here
    // leaves collided alone, so a later one without the shield can still raise collisionListeners.
    if (!std::exchange(shieldStruck, true) && !shieldClips.empty()) {
      Tarvelon::SoundEmitter()->PlayOneShotRandom(shieldClips, Tarvelon::Audio()->ObstaclesOutputGroup());
    }
    return;
  }

  const ObstacleContact contact{character, bodyPartIndex, FindChunk(), position};
  for (const engine::Ref<ObstacleCustomEvent>& effect : customEvents) {
    if (effect->IsRunning() && effect->Collider() == &obstacleCollider) effect->CollidedInternal(contact, immune);
  }
  // Comes after the effects, and even when none of them took the contact. The flag is set last, so
  // Collided() is still false while effects and listeners handle the first touch.
  if (!collided) collisionListeners.Raise(character, bodyPartIndex);
  collided = true;
}

engine::SceneObject* ObstacleController::FindChunk() const {
  // The search starts at the parent and gives null when no ancestor is on the chunk layer, so
  // effects must check chunkGO.
  engine::SceneObject* ancestor = Object().Parent();
  while (ancestor && ancestor->GetLayer() != chunkLayer) ancestor = ancestor->Parent();
  return ancestor;
}

}  // namespace TarvelonRunner
