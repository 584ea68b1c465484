/*
 * Drives a timed panel as a chain of animations, in which the end of one starts the next. `Show`
 * plays the intro, and `Completed` then starts the idle loop, the sparks, the fuse and the burning
 * sound. When the fuse has run once, everything stops, the explosion plays, and its end raises
 * `onTimeout`. The animation names steer this chain, so they must match those in the skeleton.
 */
#include "meta/offers/adrenaline_controller.h"

#include "engine/scene/fields.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "online/analytics/analytics_backend.h"

namespace TarvelonRunner {
namespace {

// The panel, the sparks and the fuse run at the same time, which takes a track for each.
enum Track { PANEL, SPARKS, FUSE };

}  // namespace

void AdrenalineController::Describe(engine::Fields& fields) {
  fields.Require("skeletonGraphic", skeletonGraphic);
  fields.Add("explotionTime", explotionTime);
  fields.Add("audioMixerGroup", audioMixerGroup);
  fields.Add("sndExplotion", sndExplotion);
  fields.Add("sndBurning", sndBurning);
  fields.Require("onTimeout", onTimeout);
}

void AdrenalineController::Show() {
  Object().SetActive(true);
  // Clears what an earlier showing left on the tracks, along with its burning sound, before the
  // pose is reset and the intro starts.
  Stop();
  skeletonGraphic->GetSkeleton().SetToSetupPose();
  engine::AnimationState& state = skeletonGraphic->State();
  // A panel can be shown many times. Without this removal each showing would add another listener,
  // and one ending would be handled repeatedly.
  state.completeListeners.RemoveAll(this);
  state.completeListeners.Add(this, &AdrenalineController::Completed);
  state.SetAnimation(PANEL, "intro", false);
}

void AdrenalineController::Completed(const engine::Animation& animation) {
  engine::AnimationState& state = skeletonGraphic->State();
  if (animation.name == "intro") {
    state.SetAnimation(PANEL, "idle", true);
    state.SetAnimation(SPARKS, "progress-bar-sparks", true);
    // The fuse is animated over one second.
    state.SetAnimation(FUSE, "progress-bar", true);
    // With 10 seconds the speed is 0.1, so the one-second animation takes 10 seconds. The time
    // must be above 0.
    state.SetSpeed(FUSE, 1 / explotionTime);
    sndBurningIndex = Tarvelon::SoundEmitter()->Play(sndBurning, audioMixerGroup, /*loop=*/true);
  } else if (animation.name == "progress-bar") {
    // The fuse was started as a loop, so it has to be cleared here or it would burn again. This
    // also silences the burning before the explosion is heard.
    Stop();
    state.SetAnimation(PANEL, "timeOut", false);
    Tarvelon::SoundEmitter()->PlayOneShot(sndExplotion, audioMixerGroup);
  } else if (animation.name == "timeOut") {
    AnalyticsBackend::AdrenalineShotVideoDismissed();
    onTimeout.Raise();
  }
}

void AdrenalineController::Stop() {
  StopBurning();
  skeletonGraphic->State().ClearTracks();
}

void AdrenalineController::StopBurning() {
  // The emitter can be absent, as this also runs from `OnDestroy`. The exchange forgets the
  // sound's id, so a second call does not stop a sound by an old id.
  if (Tarvelon::SoundEmitter()) Tarvelon::SoundEmitter()->Stop(std::exchange(sndBurningIndex, NO_SOUND));
}

}  // namespace TarvelonRunner
