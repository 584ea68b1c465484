#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Renderer;
class ScreenLook;
}  // namespace engine

namespace TarvelonRunner {

class Character;
class CharactersSelectorController;

/// Turns the world hellish while the secret character is chosen, or centred in the selector. Its object, which has
/// the ScreenLook and the scenery that goes with it, is active only while that shows.
class HellController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnStart() override;

  void Toggle(bool on);
  void OnCharacterChange(const Character& character);
  float GetWeight() const;
  void SetWeight(float weight);

 private:
  engine::Color m_SkyTint;
  engine::Ref<engine::Renderer> m_Sky;
  engine::Ref<CharactersSelectorController> m_Selector;

  engine::Ref<engine::ScreenLook> m_Volume;
  std::vector<engine::Renderer*> scenery;
  engine::Tween m_WeightTween;
};

}  // namespace TarvelonRunner
