#pragma once

#include <map>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace TarvelonRunner {

class Character;
class CharacterController;
class CharacterRagdollUI;

/// The sticker album: one sticker for each character whose mission is complete. It opens by itself to place a new
/// one, and closing it when it is full unlocks the secret character.
class DioramaController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void Open(float delay);
  /// Flies a sticker into its place.
  void PlaceSticker(engine::RectTransform& sticker, float delay);
  /// While the explanation shows, it closes only that.
  void Close();

  /// The current character's mission progress when the album last looked; kept on the device.
  int prevProgress() const;
  void SetPrevProgress(int progress);

  /// The missions that there are, and those of them that are complete.
  int target = 0;
  int count = 0;

 private:
  void OnCharacterChanged(const Character& character);
  void StickerLanded();
  /// Ends the sticker's flight, if there is one, in its place.
  void SeatSticker();
  void ScrollTo(float contentX, float delay);
  void MeasureWidths();

  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Transform> m_Window;
  engine::Ref<engine::RectTransform> m_Viewport;
  engine::Ref<engine::RectTransform> m_Content;
  engine::Vec2 m_PlacingStartPosition;
  SoundClip m_FirstClip;
  SoundClip m_Clip;
  engine::MixerGroup m_Output;
  std::vector<engine::Ref<engine::ParticleSystem>> m_Particles;
  /// Children of the content, each named by a handle, with the sticker as its first child.
  std::vector<engine::Ref<engine::SceneObject>> m_Characters;
  engine::Ref<engine::SceneObject> m_Tutorial;
  engine::Ref<CharacterRagdollUI> m_CharacterUI;
  engine::Ref<CharacterController> m_CharacterController;

  /// Measured when the album opens; 0 before.
  float m_ViewportWidth = 0, m_ContentWidth = 0, m_ContentHalfWidth = 0;
  /// By handle hash.
  std::map<int, engine::Ref<engine::SceneObject>> containers;
  std::map<int, engine::Ref<engine::RectTransform>> stickers;
  engine::Ref<engine::RectTransform> flyingSticker;
  engine::Ref<engine::SceneObject> flyingStickerContainer;
  bool isOpen = false;
};

}  // namespace TarvelonRunner
