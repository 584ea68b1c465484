/*
 * Presents a reward of coins as a number that slides and fades in while the box opens. OnCreate
 * records where the text rests, Set hides it 50 units along x from there, and Open tweens it back,
 * so they have to run in that order. The particles wait for the animation's event, which the base
 * class passes to Reveal.
 */
#include "meta/boxes/coin_box_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/play_flow.h"
#include "foundation/tarvelon.h"
#include "meta/boxes/box_controller.h"
#include "online/backend.h"

namespace TarvelonRunner {

void CoinBoxController::Describe(engine::Fields& fields) {
  BoxController::Describe(fields);
  fields.Require("box", box);
  fields.Require("textGroup", textGroup);
  fields.Require("text", text);
  fields.Add("textIntroTime", textIntroTime);
  fields.Add("textIntroTimeDelay", textIntroTimeDelay);
  fields.Require("particleOpen", particleOpen);
  fields.Add("sndLaunchParticles", sndLaunchParticles);
}

void CoinBoxController::OnCreate() {
  // Read once, before Set first moves the text; read later, the shifted place could be taken for
  // the resting one.
  textRectTransform = &text->Rectangle();
  textAnchoredPosition = textRectTransform->AnchoredPosition();
}

void CoinBoxController::Set(int reward, const std::string& skin) {
  constexpr engine::Vec2 TEXT_START{50, 0};
  box->GetSkeleton().SetSkin(skin);
  Close({box.Get()});
  text->SetText(std::to_string(reward));
  // A slide or fade left from an earlier opening, perhaps still waiting out its delay, would
  // otherwise show the new reward while the box is closed.
  engine::KillTweens(*textGroup);
  engine::KillTweens(*textRectTransform);
  textRectTransform->SetAnchoredPosition(textAnchoredPosition + TEXT_START);
  textGroup->alpha = 0;
}

void CoinBoxController::Open() {
  BoxController::Open({box.Get()}, "");
  // Slide and fade share time and delay: with the defaults of 1 and 1, the text is fully in 2
  // seconds after the opening starts.
  engine::TweenAnchoredPosition(*textRectTransform, textAnchoredPosition, textIntroTime).SetDelay(textIntroTimeDelay);
  engine::TweenAlpha(*textGroup, 1, textIntroTime).SetDelay(textIntroTimeDelay);
  if (!Tarvelon::Player()->CoinBoxTutorialDone()) {
    // The flag goes up with the first opening, so later ones no longer call the back end.
    Tarvelon::Player()->SetCoinBoxTutorialDone(true);
    Tarvelon::Backend()->CompleteCoinBoxTutorial();
  }
}

void CoinBoxController::AskToOpen(PlayFlow& flow) {
  flow.GoToCoinBoxOpen();
}

void CoinBoxController::Leave(PlayFlow& flow) {
  // With no game mode chosen, the way back is the picker's, which leads to the menu as well.
  Tarvelon::Session()->CurrentGameMode() == Session::GameMode::NONE ? flow.GoToGameModeSelection()
                                                                    : flow.GoToMainMenu();
}

void CoinBoxController::Reveal() {
  PlaySound(sndLaunchParticles);
  particleOpen->Play();
}

}  // namespace TarvelonRunner
