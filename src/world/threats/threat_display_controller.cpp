/*
 * Fills the threat banner and slides it between two positions: the one where content placed it and
 * one at HIDDEN_Y with the same x. OnCreate records both and hides the banner, so it must run
 * before Open or Close. Setup only changes the icon and the sender; Open and Close do the moving,
 * through Slide.
 */
#include "world/threats/threat_display_controller.h"

#include "engine/assets/assets.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void ThreatDisplayController::Describe(engine::Fields& fields) {
  fields.Require("threatDisplayGo", threatDisplayTransform);
  fields.Require("threatIconImage", threatIconImage);
  fields.Require("threatFromUsernameLabel", threatFromUsernameLabel);
  fields.Add("warningClip", warningClip);
  fields.Add("warningClipOutput", warningClipOutput);
}

void ThreatDisplayController::OnCreate() {
  // Read before the banner is moved, because its placed position is stored nowhere else.
  threatDisplayInPosition = threatDisplayTransform->AnchoredPosition();
  threatDisplayOutPosition = {threatDisplayInPosition.x, HIDDEN_Y};
  threatDisplayTransform->SetAnchoredPosition(threatDisplayOutPosition);
}

std::string ThreatDisplayController::IconOf(const std::string& icon) {
  return "tweetdisplay/tweet-display#" + icon;
}

void ThreatDisplayController::Setup(const std::string& threatHash, const std::string& fromUsername) {
  threatIconImage->sprite = engine::LoadAsset<engine::Sprite>(IconOf(threatHash));
  // Switches the whole row, not just the label, so that nothing around an empty name stays
  // visible.
  threatFromUsernameLabel->Object().Parent()->SetActive(!fromUsername.empty());
  threatFromUsernameLabel->SetText(fromUsername);
}

void ThreatDisplayController::Open() {
  Slide(threatDisplayInPosition, engine::Ease::OutExpo);
  Tarvelon::SoundEmitter()->PlayOneShot(warningClip, warningClipOutput);
}

void ThreatDisplayController::Close() {
  Slide(threatDisplayOutPosition, engine::Ease::InExpo);
}

void ThreatDisplayController::Slide(engine::Vec2 to, engine::Ease ease) {
  // Ends a slide still under way, so that a Close soon after Open does not leave two tweens
  // pulling at one position.
  engine::KillTweens(*threatDisplayTransform);
  engine::TweenAnchoredPosition(*threatDisplayTransform, to, SLIDE_SECONDS).SetEase(ease);
}

}  // namespace TarvelonRunner
