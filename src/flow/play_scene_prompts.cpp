#include "engine/ui/ui_tweens.h"
#include "flow/play_scene_controller.h"
#include "foundation/profile/player.h"
#include "foundation/tarvelon.h"
#include "meta/prompts/call_to_action_controller.h"
#include "meta/prompts/call_to_action_manager.h"
#include "meta/tutorial/tutorial_manager.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;

constexpr float POP_SCALE = 1.2f;
constexpr float REOPEN_DELAY = 1;  // seconds
/// From the middle of a slot to where the hand taps it, in world units: on the picture at its left, since the hand
/// comes from below to the right and would otherwise hide the words.
constexpr engine::Vec2 HAND_OFFSET{-2.1f, 0.4f};

bool NeedsTheHand(const CallToActionController& slot) {
  return (slot.HasAction<CTACoinBox>() && !Tarvelon::Player()->CoinBoxTutorialDone()) ||
         (slot.HasAction<CTAMysteryBox>() && !Tarvelon::Player()->MysteryBoxTutorialDone());
}

}  // namespace

void PlaySceneController::ShowCallToActionUp(bool newCallToAction, float delay) {
  if (newCallToAction || callsToActionManager->callToActionUp->used) callsToActionManager->SetUpCallToAction(false);
  ShowCallToAction(menu_main_callToAction1, hideTime + delay);
}

void PlaySceneController::ShowCallToActionDown(bool newCallToAction, float delay) {
  if (newCallToAction || callsToActionManager->callToActionDown->used) callsToActionManager->SetDownCallToAction();
  ShowCallToAction(menu_main_callToAction2, hideTime + delay + 0.3f * introTime);
}

void PlaySceneController::ShowCallToAction(const Panel& slot, float delay) {
  SlideIn(slot, 0.5f * introTime, Ease::OutExpo, delay).OnComplete([slot] {
    if (!NeedsTheHand(slot->Object().Require<CallToActionController>())) return;
    Tarvelon::Tutorial()->StartTap(slot->Object(), HAND_OFFSET);
  });
  engine::Transform& transform = slot->GetTransform();
  engine::Tween::Sequence(transform)
      .SetDelay(delay + 0.25f * introTime)
      .Append(engine::TweenScale(transform, POP_SCALE, 0.2f * introTime).SetEase(Ease::OutExpo))
      .Append(engine::TweenScale(transform, 1.0f, 0.3f * introTime).SetEase(Ease::OutExpo));
}

void PlaySceneController::HideCallToActionUp(bool reopen) {
  HideCallToAction(menu_main_callToAction1, 0, reopen ? &PlaySceneController::ShowCallToActionUp : nullptr);
}

void PlaySceneController::HideCallToActionDown(bool reopen) {
  HideCallToAction(menu_main_callToAction2, 0.15f * outroTime,
                   reopen ? &PlaySceneController::ShowCallToActionDown : nullptr);
}

void PlaySceneController::HideCallToAction(const Panel& slot, float delay,
                                           void (PlaySceneController::*reopen)(bool, float)) {
  SlideTo(slot, OutPosition(slot), 0.3f * outroTime, Ease::InExpo, delay).OnComplete([this, reopen] {
    // Under any other screen it stays away, and the next main menu brings it back.
    if (reopen && IsIn({MAIN_MENU})) (this->*reopen)(true, REOPEN_DELAY);
  });
}

void PlaySceneController::CheckCallToActionUsed() {
  callsToActionManager->CheckCallToActionUsed();
}

}  // namespace TarvelonRunner
