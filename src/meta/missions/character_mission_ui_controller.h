#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

/// Loads the pictures of the running character's mission, and fills the two announcements and the counter of a run.
class CharacterMissionUIController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  /// A picture that the packages lack stays empty.
  void LoadAssets();
  void UnloadAssets() { charThumb = mTutorial = mItem = nullptr; }
  // These three do nothing for a character without a mission.
  void SetupDescriptionPopUp();
  void SetupCompletedPopUp();
  void SetCharacterMissionCounter(int value);

 private:
  std::string ProgressText(int value) const;

  engine::Ref<engine::Image> descriptionThumbnailImage, descriptionTutorialImage, descriptionItemImage;
  engine::Ref<engine::Text> descriptionProgress;
  engine::Ref<engine::Image> completedThumbnailImage, completedCompleteImage;
  engine::Ref<engine::Image> counterThumbnailImage;
  engine::Ref<engine::Text> counterText;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  SoundClip clip;

  engine::Asset<engine::Sprite> charThumb, mTutorial, mItem;
};

}  // namespace TarvelonRunner
