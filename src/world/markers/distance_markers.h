#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class ParticleSystem;
class SkeletonRenderer;
class Text;
}  // namespace engine

namespace TarvelonRunner {

class CharacterMovementState;
class PlayerCharacterController;
class PlayerGameplayStatus;

/// Stands by the track at a distance that matters, and cheers when the runner gets there. An animation event
/// "particles:BONE" sets off a firework at that bone.
class DistanceMarker : public engine::Component {
 public:
  /// Metres past a marker at which it is no longer needed.
  static constexpr int PASSED = 30;

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnStart() override;

  virtual void DistanceUpdated(int distance) = 0;

 protected:
  float WorldX(int metres) const;
  float RunnerY() const;
  void Cheer();

  engine::Ref<PlayerCharacterController> characterController;

 private:
  void HandleAnimationEvent(const std::string& name);

  engine::Ref<PlayerGameplayStatus> playerGameplayStatus;
  std::vector<engine::Ref<engine::ParticleSystem>> fireworksParticles;
  engine::MixerGroup audioMixerGroup;
  SoundClip sndAirDancer;

  engine::Ref<engine::SkeletonRenderer> skeleton;
};

/// The board at the next full hundred metres.
class HundredMetersController : public DistanceMarker {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override;
  void Validate(engine::ContentCheck& check) override;
  void DistanceUpdated(int distance) override;

 private:
  void MoveOn();
  /// The ground below `above` or, where that is a gap or a ditch, the bank after it.
  std::optional<engine::Vec2> FindStand(engine::Vec2 above) const;

  engine::Ref<engine::Text> boardText;
  /// World units past its mark that the board may move to get out of a ditch, tried in this order.
  std::vector<float> standShifts{12, 8, 4, 0};
  /// Ground this much or more below the place found further on is a ditch, and the board keeps to that bank.
  float ditchDepth = 3;

  int nextScore = 0;
  bool located = false;
};

/// The dancing figure at the player's high score. It floats towards the runner's height.
class AirDancerController : public DistanceMarker {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override;
  void OnFrame() override;
  void DistanceUpdated(int distance) override;
  void MovementStateChanged(CharacterMovementState* previous, CharacterMovementState* current);

 private:
  /// The part of the way to the runner's height that it covers in a sixtieth of a second: from afar, and at the score.
  float minWeight = 0;
  float maxWeight = 0;
  /// The metres over which one turns into the other.
  int minWeightDistance = 1;

  int highScore = 0;
  float weight = 0;
  bool onGround = false;
};

}  // namespace TarvelonRunner
