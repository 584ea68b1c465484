/*
 * Takes a box through its cycle, with the opened flag deciding what a tap does. Close puts the
 * skeletons into their looping idle and clears the flag; a tap then asks the flow to open the box,
 * and Open plays the opening and sets the flag, so the next tap leaves. Events of the first
 * skeleton's animation reach HandleEvent, which plays sounds and calls Reveal.
 */
#include "meta/boxes/box_controller.h"

#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/scenes/play_flow.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/tutorial/tutorial_manager.h"

namespace TarvelonRunner {

void BoxController::Describe(engine::Fields& fields) {
  fields.Require("idleAnimation", idleAnimation);
  fields.Require("openAnimation", openAnimation);
  fields.Require("loopOpenedAnimation", loopOpenedAnimation);
  fields.Require("particlesEvent", particlesEvent);
  fields.Add("sndEvent", sndEvent);
  fields.Add("audioMixerGroup", audioMixerGroup);
  fields.Add("sndBox", sndBox);
  fields.Add("sndDrop", sndDrop);
  fields.Add("sndWindUp", sndWindUp);
  fields.Add("sndOpen", sndOpen);
  fields.Operation("Tap", this, &BoxController::Tap);
  fields.Operation("DisableSnd", this, &BoxController::DisableSnd);
}

void BoxController::Tap() {
  if (PlayFlow* flow = PlayFlow::Current()) opened ? Leave(*flow) : AskToOpen(*flow);
}

void BoxController::Leave(PlayFlow& flow) {
  flow.GoToMainMenu();
}

void BoxController::Close(std::initializer_list<engine::SkeletonRenderer*> skeletons) {
  for (engine::SkeletonRenderer* skeleton : skeletons) {
    // A box set up again may still hold the opened loop and the pose it left, so both go before
    // the idle starts.
    skeleton->State().ClearTracks();
    skeleton->GetSkeleton().SetToSetupPose();
    skeleton->State().SetAnimation(0, idleAnimation, true);
  }
  // The list must name at least one skeleton. Removing this listener before adding it keeps a
  // single subscription, however often the box is closed; a second one would double the sounds and
  // the reveal.
  auto& events = (*skeletons.begin())->State().eventListeners;
  events.RemoveAll(this);
  events.Add(this, &BoxController::HandleEvent);
  // Has to precede the drop sound, which PlaySound would otherwise swallow after a DisableSnd.
  isSndBoxEnable = true;
  opened = false;
  PlaySound(sndDrop);
}

void BoxController::Open(std::initializer_list<engine::SkeletonRenderer*> skeletons, const std::string& suffix) {
  for (engine::SkeletonRenderer* skeleton : skeletons) {
    skeleton->State().SetAnimation(0, openAnimation + suffix, false);
    skeleton->State().AddAnimation(0, loopOpenedAnimation + suffix, true);
  }
  Tarvelon::Tutorial()->Stop();
  opened = true;
  PlaySound(sndWindUp);
}

void BoxController::HandleEvent(const std::string& name) {
  if (name == particlesEvent) {
    PlaySound(sndOpen);
    Reveal();
  }
  if (name == sndEvent && isSndBoxEnable) Tarvelon::SoundEmitter()->PlayOneShotRandom(sndBox, audioMixerGroup);
}

void BoxController::PlaySound(const SoundClip& clip) const {
  if (isSndBoxEnable) Tarvelon::SoundEmitter()->PlayOneShot(clip, audioMixerGroup);
}

}  // namespace TarvelonRunner
