/*
 * Fades the sky's tint and one shared weight in or out whenever the chosen or centred character
 * changes. Both listeners lead to OnCharacterChange, which compares the handle hash and calls
 * Toggle. The weight drives the ScreenLook and the scenery's alpha alike, so the two fade
 * together. OnStart gathers the scenery before it first sets the weight, since SetWeight loops
 * over it.
 */
#include "meta/album/hell_controller.h"

#include "engine/render/renderer_tweens.h"
#include "engine/render/screen_look.h"
#include "engine/scene/fields.h"
#include "foundation/profile/player.h"
#include "foundation/settings/character.h"
#include "foundation/tarvelon.h"
#include "meta/selector/characters_selector_controller.h"

namespace TarvelonRunner {

namespace {

constexpr int SATANIN = engine::Hash("satanin");
constexpr float FADE_SECONDS = 1;

}  // namespace

void HellController::Describe(engine::Fields& fields) {
  fields.Require("m_SkyTint", m_SkyTint);
  fields.Require("m_Sky", m_Sky);
  fields.Require("m_Selector", m_Selector);
}

void HellController::OnCreate() {
  m_Volume = &Object().Require<engine::ScreenLook>();
}

void HellController::OnStart() {
  scenery = Object().GetComponentsInChildren<engine::Renderer>();
  Tarvelon::Player()->characterChangedListeners.Add(this, &HellController::OnCharacterChange);
  m_Selector->OnCharacterChanged.Add(this, &HellController::OnCharacterChange);
  SetWeight(0);
  Object().SetActive(false);
  // The listeners only tell of changes, so the character already chosen at the start is applied by
  // hand.
  OnCharacterChange(*Tarvelon::Player()->CurrentCharacter());
}

void HellController::OnCharacterChange(const Character& character) {
  Toggle(character.HandlerHash() == SATANIN);
}

void HellController::Toggle(bool on) {
  if (on) Object().SetActive(true);
  engine::KillTweens(*m_Sky);
  engine::TweenColor(*m_Sky, on ? m_SkyTint : engine::Color(), FADE_SECONDS);
  m_WeightTween.Kill();
  // Starts from the weight of the moment: a toggle at 0.4 goes on from 0.4 without a jump.
  m_WeightTween = engine::TweenValue(
      *this, [this] { return GetWeight(); }, [this](float weight) { SetWeight(weight); }, on ? 1.0f : 0.0f,
      FADE_SECONDS);
  if (!on) m_WeightTween.OnComplete([this] { Object().SetActive(false); });
}

float HellController::GetWeight() const {
  return m_Volume->weight;
}

void HellController::SetWeight(float weight) {
  m_Volume->weight = weight;
  for (engine::Renderer* layer : scenery) layer->color.a = weight;
}

}  // namespace TarvelonRunner
