/*
 * Shows, opens and hides what appears over the menu or the run: reward boxes, the chest, offers,
 * and the daily mission's popup and clock. Boxes share ShowBox and HideBox, growing in place and
 * sliding out; ad offers share two templates that jump them between their in and out positions.
 * Hiding a box or the kills box offer sets hideTime, which several Show methods here read as their
 * delay. Opening a box or the chest is followed by a refresh of the coin counter.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "flow/play_scene_controller.h"
#include "foundation/profile/player.h"
#include "foundation/tarvelon.h"
#include "meta/boxes/coin_box_controller.h"
#include "meta/boxes/mystery_box_controller.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/hud/counters.h"
#include "meta/offers/adrenaline_controller.h"
#include "meta/offers/chest_ad_offer_controller.h"
#include "meta/offers/kills_box_offer_controller.h"
#include "meta/tutorial/tutorial_manager.h"
#include "world/collectibles/chest_controller.h"

namespace TarvelonRunner {
namespace {

using engine::Ease;

constexpr engine::Vec2 CHEST_POINT{0.8f, 0.5f};  // in the viewport
constexpr float MYSTERY_BOX_DELAY = 0.3f;        // seconds

}  // namespace

void PlaySceneController::ShowBox(const Panel& box, float delay, bool tutorialDone) {
  ShowShade(menu_boxes_shadowImage);
  Activate(box->Object());
  // A slide from HideBox may still be running; left alive, it would drag the box away from the
  // position set next.
  engine::KillTweens(*box);
  box->SetAnchoredPosition(InPosition(box));
  box->GetTransform().SetLocalScale(0);
  // The delay holds back only the growth: until then the box is already active and in place, at
  // scale 0.
  engine::TweenScale(box->GetTransform(), 1.0f, 0.25f * outroTime).SetEase(Ease::OutBack).SetDelay(delay);
  if (!tutorialDone) Tarvelon::Tutorial()->StartTap(box->Object());
}

void PlaySceneController::HideBox(const Panel& box, float shadeTime) {
  FadeOut(menu_boxes_shadowImage, shadeTime);
  SlideOut(box, 0.3f * outroTime, Ease::InExpo);
  // Matches the slide's length, whatever shadeTime is. The mystery box's shade takes 0.35 of
  // outroTime and so outlasts this by 0.05.
  hideTime = 0.3f * outroTime;
}

void PlaySceneController::ShowCoinBox(int reward, const std::string& skin) {
  ShowBox(menu_coin_box, hideTime, Tarvelon::Player()->CoinBoxTutorialDone());
  coinBoxController->Set(reward, skin);
}

void PlaySceneController::OpenCoinBox() {
  coinBoxController->Open();
  // Comes after Open, so the counter can take in coins the box has just given.
  coinsCounter->UpdateCounter();
}

void PlaySceneController::HideCoinBox() {
  HideBox(menu_coin_box, 0.2f * outroTime);
}

void PlaySceneController::ShowMysteryBox(int characterHandlerHash) {
  // Does not read hideTime: with outroTime 1 the box starts growing after 0.3 + 0.3 = 0.6 seconds,
  // and a longer exit before it does not push that back.
  ShowBox(menu_mystery_box, 0.3f * outroTime + MYSTERY_BOX_DELAY, Tarvelon::Player()->MysteryBoxTutorialDone());
  mysteryBoxController->Set(characterHandlerHash);
}

void PlaySceneController::OpenMysteryBox() {
  mysteryBoxController->Open();
  coinsCounter->UpdateCounter();
}

void PlaySceneController::HideMysteryBox() {
  HideBox(menu_mystery_box, 0.35f * outroTime);
}

void PlaySceneController::ShowKillsBoxOffer() {
  engine::SceneObject& shade = menu_killsBoxOffer_shadowImage->Object();
  shade.Parent()->SetActive(true);
  shade.Require<KillsBoxOfferController>().Set();
  shade.SetActive(true);
  SlideIn(menu_killsBoxOffer, 0.25f * introTime, Ease::OutBack, hideTime);
}

void PlaySceneController::HideKillsBoxOffer() {
  menu_killsBoxOffer_shadowImage->Object().SetActive(false);
  SlideOut(menu_killsBoxOffer, 0.25f * outroTime, Ease::InBack).OnComplete([this] {
    // The parent stays active until the slide has ended; switching it off together with the shade
    // would also take down whatever else sits under it.
    menu_killsBoxOffer_shadowImage->Object().Parent()->SetActive(false);
    menu_killsBoxOffer->Object().SetActive(false);
  });
  hideTime = 0.35f * outroTime;
}

template <class Offer>
void PlaySceneController::ShowAdOffer(const Panel& offer, void (Offer::*start)()) {
  Activate(offer->Object());
  (offer->Object().Require<Offer>().*start)();
  offer->SetAnchoredPosition(InPosition(offer));
}

// The stop method is passed in because the offers name theirs differently, Stop and Hide. It runs
// before the deactivation is asked for.
template <class Offer>
void PlaySceneController::HideAdOffer(const Panel& offer, void (Offer::*stop)()) {
  (offer->Object().Require<Offer>().*stop)();
  offer->SetAnchoredPosition(OutPosition(offer));
  DeactivateSoon(offer->Object());
}

void PlaySceneController::ShowAdrenalineShotAdOffer() {
  ShowAdOffer(gameplay_adrenalineShotAdOffer, &AdrenalineController::Show);
}

void PlaySceneController::HideAdrenalineShotAdOffer() {
  HideAdOffer(gameplay_adrenalineShotAdOffer, &AdrenalineController::Stop);
}

void PlaySceneController::ShowChestAdOffer() {
  ShowAdOffer(gameplay_chestAdOffer, &ChestAdOfferController::Show);
}

void PlaySceneController::HideChestAdOffer() {
  HideAdOffer(gameplay_chestAdOffer, &ChestAdOfferController::Hide);
}

void PlaySceneController::ShowChest(int reward) {
  ShowShade(gameplay_chest_shadowImage);
  Activate(gameplay_chest->Object());
  gameplay_chest->SetAnchoredPosition(InPosition(gameplay_chest));
  chestController->Set(reward);
  if (!Tarvelon::Player()->ChestTutorialDone()) {
    // The tap hint takes a fixed viewport point here, where ShowBox gives it the box's object.
    Tarvelon::Tutorial()->StartTap(CHEST_POINT);
  }
}

void PlaySceneController::OpenChest() {
  chestController->Open();
  coinsCounter->UpdateCounter();
}

void PlaySceneController::ShowDailyMissionPopUp() {
  ShowShade(menu_dailyMissionPopUp_shadowImage);
  SlideIn(menu_dailyMissionPopUp, 0.4f * introTime, Ease::OutExpo, hideTime + 0.15f * introTime);
}

void PlaySceneController::HideDailyMissionPopUp() {
  FadeOut(menu_dailyMissionPopUp_shadowImage, 0.2f * introTime);
  SlideOut(menu_dailyMissionPopUp, 0.5f * outroTime, Ease::InBack);
}

void PlaySceneController::ShowDailyMissionClock() {
  const DailyMission& mission = Tarvelon::Player()->CurrentDailyMission();
  // Returns before clockShown is set, so a clock that never appeared is not slid out later.
  if (mission.Type() == DailyMissionManager::NONE || mission.Claimed() || mission.Completed()) return;
  clockShown = true;
  // HideDailyMissionClock ends with alpha 0, so without this a second showing would be invisible.
  menu_dailyMissionClock->Object().Require<engine::CanvasGroup>().alpha = 1;
  SlideIn(menu_dailyMissionClock, 0.6f * introTime, Ease::OutBack, hideTime + 0.15f * introTime);
}

// The exchange clears clockShown on the first call, so repeated calls return early and do not
// restart the slide.
void PlaySceneController::HideDailyMissionClock() {
  // The menu asks for this in every frame once the time is over.
  if (!std::exchange(clockShown, false)) return;
  SlideTo(menu_dailyMissionClock, OutPosition(menu_dailyMissionClock), 0.25f * outroTime, Ease::InBack, 0)
      .OnComplete([this] {
        menu_dailyMissionClock->Object().Require<engine::CanvasGroup>().alpha = 0;
        leaving.insert(&menu_dailyMissionClock->Object());
        StartRoutine(Deactivate(&menu_dailyMissionClock->Object()));
      });
}

}  // namespace TarvelonRunner
