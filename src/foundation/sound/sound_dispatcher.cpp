/*
 * Turns calls from scene events into plays on the shared SoundEmitter, using the settings read
 * from the scene data. A call goes either to a one-shot, which leaves nothing to track, or to a
 * voice, whose id is kept so that destruction can end it.
 */
#include "foundation/sound/sound_dispatcher.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void SoundDispatcher::Describe(engine::Fields& fields) {
  fields.Require("clips", clips);
  fields.Add("output", output);
  fields.Add("volume", volume);
  fields.Add("pitch", pitch);
  fields.Add("priority", priority);
  fields.Add("oneShoot", oneShoot);
  fields.Add("loop", loop);
  fields.Add("spatial", spatial);
  fields.Add("coverageAreaLengths", coverageAreaLengths);
  fields.Add("dampLengths", dampLengths);
  fields.Add("stopOnDestroy", stopOnDestroy);
  fields.Add("fadeDuration", fadeDuration);
  fields.Operation("DispatchRandomSound", this, &SoundDispatcher::DispatchRandomSound);
  fields.Operation("DispatchSound", this, &SoundDispatcher::DispatchSound);
}

void SoundDispatcher::DispatchRandomSound() {
  DispatchSound(engine::Random().Range(0, static_cast<int>(clips.size())));
}

void SoundDispatcher::DispatchSound(int clipIndex) {
  // The index is checked here, before anything is played.
  const SoundClip& clip = clips.at(clipIndex);
  SoundEmitter& emitter = *Tarvelon::SoundEmitter();
  // One-shots have no id, so loop, the spatial settings and stopOnDestroy have no effect on them.
  if (oneShoot) return emitter.PlayOneShot(clip, output, volume, pitch, priority);

  const SoundId id = emitter.PlaySpatial(clip, spatial ? &GetTransform() : nullptr, coverageAreaLengths, dampLengths,
                                         output, loop, volume, pitch, priority);
  // A pooled dispatcher lives as long as the app, so the list must not keep what has ended.
  std::erase_if(playingSoundsIds, [&](SoundId old) { return !emitter.IsPlaying(old); });
  if (id != NO_SOUND && stopOnDestroy) playingSoundsIds.push_back(id);
}

void SoundDispatcher::OnDestroy() {
  SoundEmitter* emitter = Tarvelon::SoundEmitter().Get();
  // The emitter may be gone before this component, and then there is nothing left to stop.
  if (!emitter) return;
  for (SoundId id : playingSoundsIds) {
    // The callback captures the emitter and the id but not this dispatcher, which no longer exists
    // when the fade completes. With a duration of 0 the voice stops at once.
    fadeDuration > 0 ? emitter->Fade(id, 0, fadeDuration, [emitter, id] { emitter->Stop(id); }) : emitter->Stop(id);
  }
}

}  // namespace TarvelonRunner
