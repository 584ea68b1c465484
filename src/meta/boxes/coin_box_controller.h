/*
 * Declares the coin box: Set prepares it closed with a reward, Open plays it, and the private
 * overrides answer what the base class passes on from taps and animation events.
 */
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/sound/sound.h"
#include "meta/boxes/box_controller.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class SkeletonRenderer;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// The box in which every reward of coins comes.
class CoinBoxController : public BoxController {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  /// The skin is "normal" or "red".
  void Set(int reward, const std::string& skin);
  // Hides the base class's Open, which it calls by its qualified name.
  void Open();

 private:
  void AskToOpen(PlayFlow& flow) override;
  void Leave(PlayFlow& flow) override;
  void Reveal() override;

  engine::Ref<engine::SkeletonRenderer> box;
  engine::Ref<engine::CanvasGroup> textGroup;
  engine::Ref<engine::Text> text;
  float textIntroTime = 1, textIntroTimeDelay = 1;  // seconds
  engine::Ref<engine::ParticleSystem> particleOpen;
  SoundClip sndLaunchParticles;

  engine::Ref<engine::RectTransform> textRectTransform;
  // Set offsets from this rather than from the present position, so repeated rewards do not drift.
  engine::Vec2 textAnchoredPosition;
};

}  // namespace TarvelonRunner
