/*
 * Reveals a newly won character in a manner that depends on its kind. Set fills in and hides all
 * that the reveal shows and closes both layers; Open starts the animation with the suffix of the
 * kind's look, and an event in it calls Reveal, which grows the character, fades in the labels and
 * launches particles, flare and flash. The kind that Set stores picks look, sprite, particles and
 * sound throughout, so Set has to come before Open.
 */
#include "meta/boxes/mystery_box_controller.h"

#include "engine/core/errors.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/profile/player.h"
#include "foundation/scenes/play_flow.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "meta/boxes/box_controller.h"
#include "meta/widgets/character_ragdoll_ui.h"
#include "online/backend.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;

constexpr float LABEL_FADE = 0.3f, FLARE_FALL = 1, FLASH_RISE = 0.2f, FLASH_FALL = 0.3f;  // seconds

// Returns a reference to one of its arguments, so a result kept by reference must not come from a
// temporary.
template <class T>
const T& ByKind(int kind, const T& common, const T& rare, const T& legendary) {
  return kind == Game::GetLegendaryKind() ? legendary : kind == Game::GetRareKind() ? rare : common;
}

}  // namespace

void MysteryBoxController::Look::Describe(engine::Fields& fields) {
  fields.Require("suffix", suffix);
  fields.Require("color", color);
  fields.Require("flareTime", flareTime);
  fields.Add("flareHold", flareHold);
  fields.Add("flashAlpha", flashAlpha);
}

void MysteryBoxController::Describe(engine::Fields& fields) {
  BoxController::Describe(fields);
  fields.Require("boxFront", boxFront);
  fields.Require("boxBack", boxBack);
  fields.Require("nameLabel", nameLabelText);
  fields.Require("kindLabel", kindLabelText);
  fields.Require("unlockedButton", unlockedButtonImage);
  fields.Require("flareImage", flareImage);
  fields.Require("speedFlashImage", speedFlashImage);
  fields.Require("character", characterRagdollUI);
  fields.Require("boxButton", boxButton);
  fields.Add("characterScaleTime", characterScaleTime);
  fields.Require("characterFinalPosition", characterFinalPosition);
  fields.Require("characterFinalScale", characterFinalScale);
  fields.Require("looks", looks);
  fields.Require("commonSprite", commonSprite);
  fields.Require("rareSprite", rareSprite);
  fields.Require("legendarySprite", legendarySprite);
  fields.Require("particleOpenCommon", particleOpenCommon);
  fields.Require("particleOpenRare", particleOpenRare);
  fields.Require("particleOpenLegendary", particleOpenLegendary);
  fields.Require("commonFlareScale", commonFlareScale);
  fields.Add("rareFlareScale", rareFlareScale);
  fields.Add("legendaryFlareScale", legendaryFlareScale);
  fields.Add("sndLaunchParticlesCommon", sndLaunchParticlesCommon);
  fields.Add("sndLaunchParticlesRare", sndLaunchParticlesRare);
  fields.Add("sndLaunchParticlesLegendary", sndLaunchParticlesLegendary);
  fields.Operation("DisbaleVignette", this, &MysteryBoxController::DisbaleVignette);
}

void MysteryBoxController::Validate(engine::ContentCheck&) {
  // CurrentLook falls back on the first look, so an empty list would leave it nothing to return.
  if (looks.empty()) throw engine::ContentError("looks: give one at least");
}

void MysteryBoxController::OnCreate() {
  // Reveal leaves the character at its final scale; Set needs this one to start the next reveal
  // from.
  characterOriginalScale = characterRagdollUI->GetTransform().LocalScale();
}

void MysteryBoxController::OnDisable() {
  characterRagdollUI->UnloadAssets();
}

const MysteryBoxController::Look& MysteryBoxController::CurrentLook() const {
  // The cast turns a negative kind into a huge number, so it falls back as one too high does: with
  // three looks, kind 2 gets the third, while 3 and -1 get the first.
  return looks[static_cast<size_t>(unlockedCharacterKind) < looks.size() ? unlockedCharacterKind : 0];
}

void MysteryBoxController::Set(int characterHandlerHash) {
  const Character& won = *Tarvelon::Game()->Characters().at(characterHandlerHash);
  unlockedCharacterKind = won.Kind();
  // Only valid once the kind is stored above, since that is what CurrentLook reads.
  const Look& look = CurrentLook();
  nameLabelText->SetText(won.Name());
  kindLabelText->SetText(StringUtils::ToLower(Game::GetKindName(won.Kind())));
  kindLabelText->color = look.color;
  unlockedButtonImage->sprite = ByKind(unlockedCharacterKind, commonSprite, rareSprite, legendarySprite);
  flareImage->color = speedFlashImage->color = look.color;
  for (engine::Renderer* hidden : std::initializer_list<engine::Renderer*>{
           nameLabelText.Get(), kindLabelText.Get(), unlockedButtonImage.Get(), speedFlashImage.Get()}) {
    // A label's fade from an earlier reveal may still be waiting out its delay and would raise the
    // alpha again before this box opens.
    engine::KillTweens(*hidden);
    hidden->color.a = 0;
  }
  // Hidden by its scale and not its alpha, because the scale is what LaunchParticles animates.
  flareImage->GetTransform().SetLocalScale(0);
  Close({boxFront.Get(), boxBack.Get()});

  engine::SceneObject& preview = characterRagdollUI->Object();
  characterRagdollUI->SetSkeleton(won.Handler());
  // Each goes to index 0 in turn, so the back layer ends up first and the character right after
  // it: drawn over the back, under the siblings that follow. Swapping the two calls would put the
  // character behind the back layer.
  preview.SetSiblingIndex(0);
  boxBack->Object().SetSiblingIndex(0);
  // Growth still running from an earlier reveal would overwrite the scale set next.
  engine::KillTweens(preview.GetTransform());
  preview.GetTransform().SetLocalScale(characterOriginalScale);
  preview.GetTransform().SetLocalPosition(characterFinalPosition);
  preview.SetActive(false);
  boxButton->interactable = true;

  // Happens at set-up and not at the reveal, so the character has changed even if the box is never
  // opened.
  Tarvelon::Player()->SetCurrentCharacter(characterHandlerHash, true);
}

void MysteryBoxController::Open() {
  // Front and back get the same suffix, so the two layers play matching animations.
  BoxController::Open({boxFront.Get(), boxBack.Get()}, CurrentLook().suffix);
  if (!Tarvelon::Player()->MysteryBoxTutorialDone()) {
    Tarvelon::Player()->SetMysteryBoxTutorialDone(true);
    Tarvelon::Backend()->CompleteMysteryBoxTutorial();
  }
}

void MysteryBoxController::AskToOpen(PlayFlow& flow) {
  flow.GoToMysteryBoxOpen();
}

// Runs at the animation's event, not when Open is called. The character, which Set placed just
// above the back layer, comes to the front here and grows from its original scale.
void MysteryBoxController::Reveal() {
  engine::SceneObject& preview = characterRagdollUI->Object();
  preview.SetActive(true);
  preview.SetAsLastSibling();
  engine::KillTweens(preview.GetTransform());
  // Drawn last again once grown, over whatever was laid out above it meanwhile.
  engine::TweenScale(preview.GetTransform(), characterFinalScale, characterScaleTime)
      .SetEase(Ease::OutQuint)
      .OnComplete([&preview] { preview.SetAsLastSibling(); });
  for (engine::Renderer* label :
       std::initializer_list<engine::Renderer*>{nameLabelText.Get(), kindLabelText.Get(), unlockedButtonImage.Get()}) {
    // The delay is the character's growth time, so the labels come in once it is full-sized: by
    // default they start at 1 second and are opaque at 1.3.
    engine::TweenAlpha(*label, 1, LABEL_FADE).SetDelay(characterScaleTime);
  }
  PlaySound(
      ByKind(unlockedCharacterKind, sndLaunchParticlesCommon, sndLaunchParticlesRare, sndLaunchParticlesLegendary));
  LaunchParticles();
}

void MysteryBoxController::LaunchParticles() {
  const Look& look = CurrentLook();
  ByKind(unlockedCharacterKind, particleOpenCommon, particleOpenRare, particleOpenLegendary)->Play();
  const float flareScale = ByKind(unlockedCharacterKind, commonFlareScale, rareFlareScale, legendaryFlareScale);
  engine::Transform& flare = flareImage->GetTransform();
  // Grows from the 0 that Set left, holds, then shrinks away: with a flareTime of 0.5 and a
  // flareHold of 0.2, it is gone after 1.7 seconds.
  engine::Tween::Sequence(*this)
      .Append(engine::TweenScale(flare, flareScale, look.flareTime).SetEase(Ease::InCubic))
      .AppendInterval(look.flareHold)
      .Append(engine::TweenScale(flare, 0.0f, FLARE_FALL).SetEase(Ease::OutCubic));
  // A sequence of its own, so it runs beside the flare and not after it. It takes half a second
  // whatever the look, and a look that leaves flashAlpha at 0 shows no flash.
  engine::Tween::Sequence(*this)
      .Append(engine::TweenAlpha(*speedFlashImage, look.flashAlpha, FLASH_RISE).SetEase(Ease::InCubic))
      .Append(engine::TweenAlpha(*speedFlashImage, 0, FLASH_FALL));
}

}  // namespace TarvelonRunner
