/*
 * Polls the audio source in each frame and starts it again once it has stopped, choosing a new
 * clip first if no run is going on.
 */
#include "foundation/sound/gameplay_sound_controller.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void GameplaySoundController::Describe(engine::Fields& fields) {
  fields.Add("clips", clips);
  fields.Require("audioSource", audioSource);
}

void GameplaySoundController::OnFrame() {
  if (audioSource->IsPlaying()) return;
  // During a run, or with an empty list, the source replays the clip it already holds.
  if (!Tarvelon::Session()->isRunning && !clips.empty()) audioSource->clip = engine::Random().Pick(clips);
  audioSource->Play();
}

}  // namespace TarvelonRunner
