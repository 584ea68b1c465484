#pragma once

#include <array>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "runner/body/body_parts.h"

namespace engine {
class SkeletonData;
class SkeletonRenderer;
}  // namespace engine

namespace TarvelonRunner {

class Character;
class CollisionsDetectorsController;
class Ragdoll;

/// Anyone who has a body in the world: a skeleton with a ragdoll and nine parts, which can be hurt, burnt and lost.
class CharacterController : public engine::Component {
 public:
  /// The obstacle that takes one of these counts as the killer.
  static constexpr std::array<int, 3> deadlyParts{BodyParts::LOWER_HEAD, BodyParts::UPPER_TORSO,
                                                  BodyParts::LOWER_TORSO};

  void OnCreate() override;

  /// Shows the player's character, or the one on trial, unless it is shown already.
  void Initialize();
  /// Builds that character anew, before the call returns.
  void Initialize(const Character* shown);
  /// Builds a body that is nobody of the roster.
  void Initialize(engine::Asset<engine::SkeletonData> skeletonData);
  /// Builds `character`. If it has no skeleton, that is logged and the body stays as it was.
  engine::Routine InitializeRoutine();

  /// True when this blow took the part off.
  bool HurtBodyPart(int part, int damage);
  /// True when the part was set burning.
  bool BurnBodyPartWith(int part, BurnTypes burnType);
  void StopBurningBodyPart(int part) { characterStopedBurning.Raise(part); }
  void DeactivateBodyPart(int part) { bodyPartsActive.at(part) = false; }
  /// True when the character died of this call.
  bool Kill();
  void FallIntoPit();

  const std::array<bool, BodyParts::COUNT>& BodyPartsActive() const { return bodyPartsActive; }
  /// Null for a corpse.
  const Character* GetCharacter() const { return character; }
  /// Shows from the next `InitializeRoutine`.
  void SetCharacter(const Character* value) { character = value; }

  /// Each with the part's number.
  engine::Event<int> characterBurnedWithFire;
  engine::Event<int> characterBurnedWithAcid;
  engine::Event<int> characterStopedBurning;

 protected:
  virtual void BeforeInitialization() = 0;
  virtual void AfterInitialization() = 0;
  virtual bool CanGetDamage() const = 0;
  virtual void LoseBodyPart(int part) = 0;
  virtual bool CanDie() const = 0;
  virtual void AfterKill() = 0;

  engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
  engine::Ref<Ragdoll> ragdoll;
  const Character* character = nullptr;

 private:
  void Rebuild(engine::Asset<engine::SkeletonData> skeletonData);

  engine::Ref<CollisionsDetectorsController> collisionsDetectorsController;
  std::array<bool, BodyParts::COUNT> bodyPartsActive{};
  std::array<float, BodyParts::COUNT> bodyPartsStrength{};
};

/// The body of another player, lying on the track. It can always be hurt, and dies once.
class CorpseCharacterController : public CharacterController {
 private:
  void BeforeInitialization() override { killed = false; }
  void AfterInitialization() override {}
  bool CanGetDamage() const override { return true; }
  void LoseBodyPart(int) override {}
  bool CanDie() const override { return !killed; }
  void AfterKill() override { killed = true; }

  bool killed = false;
};

}  // namespace TarvelonRunner
