#pragma once

#include <bitset>

#include "engine/scene/component.h"
#include "foundation/sound/sound.h"
#include "runner/body/body_parts.h"

namespace TarvelonRunner {

class CharacterController;
class PlayerCharacterController;

/// A trigger on the layer "Coin" that asks for slow motion from the runner's first part in to the last part out.
class SlowTimeScaleArea : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void StartCollision(CharacterController& character, int bodyPartIndex);
  void StopCollision(CharacterController& character, int bodyPartIndex);
  /// Asks for any scale, whoever is inside.
  void SlowTime(float scale, float transition);
  /// Forgets who is inside and withdraws the request.
  void StopSlowTime();
  /// Stops the slow motion and keeps a runner who is still inside from starting it again.
  void Spend();
  void EnableCollision() { enableCollision = true; }
  void DisableCollision() { enableCollision = false; }

  float newTimeScale = 0.5f;
  float transitionTimeIn = 1;      // real seconds
  float transitionTimeOut = 0.4f;  // real seconds
  engine::Ref<engine::Collider> collider;
  /// While false, comings and goings are ignored.
  bool enableCollision = true;

 private:
  bool Counts(const CharacterController& character, int bodyPartIndex) const;
  void LoseBodyPart(int bodyPart);

  /// Whether parts that have been cut off count too.
  bool activeWithBodyParts = false;
  /// Heard as the slow motion sets in and as it ends.
  SoundClip slowInClip;
  SoundClip slowOutClip;
  bool slowing = false;

  std::bitset<BodyParts::COUNT> bodyPartsInCollision;
  engine::Ref<PlayerCharacterController> playerCharacterController;
};

}  // namespace TarvelonRunner
