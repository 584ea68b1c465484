/*
 * Shows and hides an offer and passes on the player's answer. `Show` rewinds the skeleton and lets
 * the refusal text appear late, and `Hide` plays the way out. `Accepted` and `Dismissed` are
 * registered as operations by name; each reports to analytics and then raises its event. Neither
 * of them hides the panel, which is left to whoever handles the event.
 */
#include "meta/offers/chest_ad_offer_controller.h"

#include "engine/scene/fields.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "online/analytics/analytics_backend.h"

namespace TarvelonRunner {
namespace {

constexpr float TEXT_FADE = 0.2f, TEXT_DELAY = 0.3f;  // seconds

}  // namespace

void ChestAdOfferController::Describe(engine::Fields& fields) {
  fields.Require("skeletonGraphic", skeletonGraphic);
  fields.Require("cancelText", cancelText);
  fields.Require("onAccepted", onAccepted);
  fields.Require("onDismissed", onDismissed);
  fields.Operation("Accepted", this, &ChestAdOfferController::Accepted);
  fields.Operation("Dismissed", this, &ChestAdOfferController::Dismissed);
}

void ChestAdOfferController::Show() {
  skeletonGraphic->GetSkeleton().SetToSetupPose();
  engine::AnimationState& state = skeletonGraphic->State();
  // Removes what the last showing left playing, such as the outro, so that the intro starts from
  // the setup pose.
  state.ClearTracks();
  state.SetAnimation(0, "intro", false);
  // Queued behind the intro on the same track, so the loop begins when the intro ends.
  state.AddAnimation(0, "idle", true);
  cancelText->color.a = 0;
  // The text stays invisible for 0.3 seconds and is fully visible after 0.5.
  engine::TweenAlpha(*cancelText, 1, TEXT_FADE).SetDelay(TEXT_DELAY);
}

void ChestAdOfferController::Hide() {
  skeletonGraphic->Play("outro");
  engine::TweenAlpha(*cancelText, 0, TEXT_FADE);
}

void ChestAdOfferController::Accepted() {
  AnalyticsBackend::ChestVideoWatched();
  onAccepted.Raise();
}

void ChestAdOfferController::Dismissed() {
  AnalyticsBackend::ChestVideoDismissed();
  onDismissed.Raise();
}

}  // namespace TarvelonRunner
