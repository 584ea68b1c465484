/*
 * Takes the reward chest from closed to broken open. Set resets it, Tap counts and plays the
 * reactions, and Open plays the last stage and brings in the reward text. Tap never calls Open
 * itself: it raises onLastTap, and whoever listens must do so. The opening sound and the particles
 * hang on an event in the skeleton's animation, not on Open. Set has to run before Open, which
 * needs the text position stored there.
 */
#include "world/collectibles/chest_controller.h"

#include "engine/core/input.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/profile/player.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/tutorial/tutorial_manager.h"
#include "online/backend.h"

namespace TarvelonRunner {

namespace {

constexpr int TAPS_TO_OPEN = 3;
// Indexed by the taps so far, hence one row more than there are taps: row 0 is the entrance and
// row 3 the opening.
constexpr struct {
  const char* reaction;
  const char* idle;
} STAGES[TAPS_TO_OPEN + 1] = {{"intro", "idle-1"}, {"tap-1", "idle-2"}, {"tap-2", "idle-3"}, {"tap-3", "idle-4"}};

constexpr engine::Vec2 TEXT_SLIDE{50, 0};
constexpr float OPEN_SECONDS = 2;

}  // namespace

void ChestController::Describe(engine::Fields& fields) {
  fields.Require("chestGO", chestGO);
  fields.Require("hitEffect", hitEffect);
  fields.Require("textGroup", textGroup);
  fields.Require("text", text);
  fields.Add("textIntroTime", textIntroTime);
  fields.Add("textIntroTimeDelay", textIntroTimeDelay);
  fields.Add("output", output);
  fields.Add("deflatedClip", deflatedClip);
  fields.Add("openedClips", openedClips);
  fields.Add("tappedClips", tappedClips);
  fields.Require("particleOpen", particleOpen);
  fields.Require("particleOpenPosition", particleOpenPosition);
  fields.Add("onLastTap", onLastTap);
  fields.Add("onOpened", onOpened);
  fields.Operation("Tap", this, &ChestController::Tap);
}

void ChestController::Set(int reward) {
  auto& label = engine::RectTransform::Of(textGroup->Object());
  // Not at creation: the flow may set the chest before its panel has ever been shown.
  if (!textRestPosition) {
    textRestPosition = label.AnchoredPosition();
    // Registered only once, with the rest position, because a second registration would launch the
    // particles twice for each opening.
    chestGO->State().eventListeners.Add(this, &ChestController::HandleAnimationEvent);
  }
  // A chest that is used again still holds its opened pose, so the tracks and the pose are cleared
  // before the entrance plays.
  chestGO->State().ClearTracks();
  chestGO->GetSkeleton().SetToSetupPose();
  Animate(0);

  text->SetText(std::to_string(reward));
  // Tweens left from an earlier Open would go on moving and fading the text after the reset below.
  engine::KillTweens(label);
  engine::KillTweens(*textGroup);
  label.SetAnchoredPosition(*textRestPosition + TEXT_SLIDE);
  textGroup->alpha = 0;
  opened = false;
  tapCount = 0;
}

void ChestController::Tap() {
  if (opened) return;
  Tarvelon::SoundEmitter()->PlayOneShotRandom(tappedClips, output);
  // With several matching touches the last one places the effect; with none it plays where it was
  // before.
  for (const engine::Touch& touch : engine::Use<engine::Input>().Touches()) {
    if (!touch.IsDown()) hitEffect->GetTransform().SetPosition(engine::Canvas::ViewportToWorld(touch.position));
  }
  hitEffect->Play("hit");
  // Taps one and two react here. The third only raises the event, since Open plays its stage, and
  // the exact comparison keeps a fourth tap before Open from raising it again.
  if (++tapCount < TAPS_TO_OPEN) Animate(tapCount);
  if (tapCount == TAPS_TO_OPEN) onLastTap.Raise();
}

void ChestController::Open() {
  Tarvelon::SoundEmitter()->PlayOneShot(deflatedClip, output);
  Animate(TAPS_TO_OPEN);
  // value() throws if Set has never run.
  engine::TweenAnchoredPosition(engine::RectTransform::Of(textGroup->Object()), textRestPosition.value(), textIntroTime)
      .SetDelay(textIntroTimeDelay);
  engine::TweenAlpha(*textGroup, 1, textIntroTime).SetDelay(textIntroTimeDelay);
  if (!Tarvelon::Player()->ChestTutorialDone()) {
    Tarvelon::Player()->SetChestTutorialDone(true);
    Tarvelon::Backend()->CompleteChestTutorial();
  }
  Tarvelon::Tutorial()->Stop();
  opened = true;
  StartRoutine(GoToDead());
}

engine::Routine ChestController::GoToDead() {
  co_await engine::Seconds{OPEN_SECONDS};
  onOpened.Raise();
}

void ChestController::HandleAnimationEvent(const std::string& name) {
  // The skeleton may send other events, which are ignored here.
  if (name != "initParticles") return;
  Tarvelon::SoundEmitter()->PlayOneShotRandom(openedClips, output);
  LaunchParticles();
}

void ChestController::LaunchParticles() {
  particleOpen->GetTransform().SetPosition(particleOpenPosition->Position().XY());
  particleOpen->Play();
}

void ChestController::Animate(int taps) {
  chestGO->Play(STAGES[taps].reaction);
  // Queued on the same track, so the idle loop starts only when the reaction has ended.
  chestGO->State().AddAnimation(0, STAGES[taps].idle, true);
}

}  // namespace TarvelonRunner
