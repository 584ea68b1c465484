#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"
#include "meta/boxes/box_controller.h"

namespace engine {
class Button;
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
  /// How one kind of character is revealed, beyond its badge, burst, flare's size and sound.
  struct Look {
    void Describe(engine::Fields& fields);

    /// Of the opening's two animations.
    std::string suffix;
    engine::Color color;
    float flareTime = 0, flareHold = 0;  // seconds
    float flashAlpha = 0;
  };

  void AskToOpen(PlayFlow& flow) override;
  void Reveal() override;
  void LaunchParticles();
  const Look& CurrentLook() const;

  engine::Ref<engine::SkeletonRenderer> boxFront, boxBack;
  engine::Ref<engine::Text> nameLabelText, kindLabelText;
  engine::Ref<engine::Image> unlockedButtonImage, flareImage, speedFlashImage;
  engine::Ref<CharacterRagdollUI> characterRagdollUI;
  engine::Ref<engine::Button> boxButton;
  float characterScaleTime = 1;  // seconds
  engine::Vec2 characterFinalPosition, characterFinalScale;
  /// By kind; a kind beyond them gets the first.
  std::vector<Look> looks;
  // By kind too; any kind but rare and legendary has the common one.
  engine::Asset<engine::Sprite> commonSprite, rareSprite, legendarySprite;
  engine::Ref<engine::ParticleSystem> particleOpenCommon, particleOpenRare, particleOpenLegendary;
  float commonFlareScale = 1, rareFlareScale = 1, legendaryFlareScale = 1.3f;
  SoundClip sndLaunchParticlesCommon, sndLaunchParticlesRare, sndLaunchParticlesLegendary;

  int unlockedCharacterKind = 0;
  engine::Vec2 characterOriginalScale;
};

}  // namespace TarvelonRunner
