#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "foundation/sound/sound.h"

namespace engine {
class SkeletonRenderer;
}

namespace TarvelonRunner {

class CharacterController;
class ObstacleCustomEvent;

/// An obstacle's one door for contacts, which it hands to the effects beside it, and the owner of its look: a skeleton
/// behind the runner and one in front, either of which may be missing. The obstacle goes by its object's name.
class ObstacleController : public engine::Component {
 public:
  static constexpr int NO_BODY_PART = -1;

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;

  /// Makes a pooled obstacle as new. A skeleton without that skin wears "forest", or else its default one.
  void Setup(std::string_view skinName);
  /// On both parts.
  void SetAnimation(int track, std::string_view name, bool loop);
  /// One touch of one of the obstacle's colliders. A mission's deactivator touches without a character.
  void Collide(CharacterController* character, bool immune, int bodyPartIndex, engine::Vec3 position,
               engine::Collider& obstacleCollider);

  bool DeadlyIfSolid() const { return deadlyIfSolid; }
  bool InteractWithDeactivators() const { return interactWithDeactivators; }
  bool InteractWithCorpses() const { return interactWithCorpses; }
  bool InteractIfImmune() const { return interactIfImmune; }
  /// Whether anything has touched it since it was placed.
  bool Collided() const { return collided; }
  /// The back, then the front; null for one that is missing.
  std::array<engine::SkeletonRenderer*, 2> Parts() const { return {back.Get(), front.Get()}; }
  engine::SkeletonRenderer* Front() const { return front.Get(); }

  /// The first contact since it was placed: (character or null, body part).
  engine::Event<CharacterController*, int> collisionListeners;

 private:
  engine::SceneObject* FindChunk() const;

  engine::Ref<engine::SkeletonRenderer> back;
  engine::Ref<engine::SkeletonRenderer> front;
  bool deadlyIfSolid = true;
  bool interactWithDeactivators = false;
  bool interactWithCorpses = true;
  bool interactIfImmune = false;
  /// The shield taking the blow, once for each time the obstacle is met.
  SoundClips shieldClips;

  std::vector<engine::Ref<ObstacleCustomEvent>> customEvents;
  engine::Layer chunkLayer;
  bool collided = false;
  bool shieldStruck = false;
};

}  // namespace TarvelonRunner
