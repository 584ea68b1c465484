#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"
#include "meta/boxes/box_controller.h"

namespace engine {
class Image;
class ParticleSystem;
class SkeletonRenderer;
class Text;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

class CharacterRagdollUI;

/// The box out of which a newly won character rises, the rarer the louder. The character is a sibling of the box's two
/// layers.
class MysteryBoxController : public BoxController {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnDisable() override;

  /// Also makes that character the player's.
  void Set(int characterHandlerHash);
  void Open();
  void DisbaleVignette() { DisableSnd(); }

 private:
  /// How one kind of character is revealed.
  struct Look {
    void Describe(engine::Fields& fields);

    /// Of the opening's two animations.
    std::string suffix;
    engine::Color color;
    engine::Asset<engine::Sprite> badge;
    engine::Ref<engine::ParticleSystem> particleOpen;
    SoundClip sndLaunchParticles;
    float flareScale = 1;
    float flareTime = 0, flareHold = 0;  // seconds
    float flashAlpha = 0;
  };

  void AskToOpen(PlaySceneController& flow) override;
  void Reveal() override;
  void LaunchParticles();
  const Look& CurrentLook() const;

  engine::Ref<engine::SkeletonRenderer> boxFront, boxBack;
  engine::Ref<engine::Text> nameLabel, kindLabel;
  engine::Ref<engine::Image> unlockedButton, flareImage, speedFlashImage;
  engine::Ref<CharacterRagdollUI> character;
  float characterScaleTime = 1;  // seconds
  engine::Vec2 characterFinalPosition, characterFinalScale;
  /// By kind; a kind beyond them gets the first.
  std::vector<Look> looks;

  int unlockedCharacterKind = 0;
  engine::Vec2 characterOriginalScale;
};

}  // namespace TarvelonRunner
