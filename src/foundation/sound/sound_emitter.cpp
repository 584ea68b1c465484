/*
 * Runs a pool of voices, each tied to its own audio source on this object. A play moves a voice
 * from the free list to the active list, sets it up and enters its new id in the map; calls by id
 * go through that map and do nothing if the id is missing. The late frame step updates the active
 * voices and returns finished ones to the free list. Stopping a voice therefore does not free it
 * at once: its id stays known until that step. One-shots go past the pool to a single source of
 * their own.
 */
#include "foundation/sound/sound_emitter.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "foundation/debug/debug_utils.h"

namespace TarvelonRunner {

void SoundEmitter::Describe(engine::Fields& fields) {
  fields.Add("initialSoundsCount", initialSoundsCount);
  fields.Add("spatialUpdateTimeStep", spatialUpdateTimeStep);
  fields.Add("showSpatialAreas", showSpatialAreas);
}

void SoundEmitter::OnStart() {
  oneShotSource = &Object().AddComponent<engine::AudioSource>();
  activeSounds.reserve(initialSoundsCount);
  for (int i = 0; i < initialSoundsCount; ++i) CreateSound();
}

void SoundEmitter::OnLateFrame() {
  // Free erases at the index, so going backwards keeps the remaining indices valid.
  for (size_t i = activeSounds.size(); i-- > 0;) {
    activeSounds[i]->HasFinished() ? Free(i) : activeSounds[i]->Update(listenerTransform.Get(), spatialUpdateTimeStep);
  }
  if (showSpatialAreas) DrawSpatialAreas();
}

SoundId SoundEmitter::Play(const SoundClip& clip, engine::MixerGroup output, bool loop, float volume, float pitch,
                           int priority) {
  return PlaySpatial(clip, nullptr, {}, {}, output, loop, volume, pitch, priority);
}

SoundId SoundEmitter::PlaySpatial(const SoundClip& clip, engine::Transform* transform, SoundLengths coverageAreaLengths,
                                  SoundLengths dampLengths, engine::MixerGroup output, bool loop, float volume,
                                  float pitch, int priority) {
  if (!clip) return NO_SOUND;
  // The pool has no upper limit: it grows by one voice when none is free.
  if (freeSounds.empty()) CreateSound();
  Sound& sound = *activeSounds.emplace_back(std::move(freeSounds.front()));
  freeSounds.erase(freeSounds.begin());
  sound.Source().SetEnabled(true);
  sound.Setup(clip, output, {transform, coverageAreaLengths, dampLengths, loop, volume, pitch, priority});
  // Has to follow Setup, which gives the voice its id.
  soundsById[sound.Id()] = &sound;
  sound.Play();
  return sound.Id();
}

void SoundEmitter::Play(SoundId id) {
  if (Sound* sound = Find(id)) sound->Play();
}

void SoundEmitter::Pause(SoundId id) {
  if (Sound* sound = Find(id)) sound->Pause();
}

void SoundEmitter::Stop(SoundId id) {
  if (Sound* sound = Find(id)) sound->Stop();
}

void SoundEmitter::Fade(SoundId id, float endValue, float duration, std::function<void()> onComplete) {
  if (Sound* sound = Find(id)) {
    // The tween changes the wanted volume, which reaches the source with the voice's next Update.
    // It is tied to the Sound, so Reset can end it.
    engine::TweenField(*sound, sound->wanted.volume, endValue, duration).OnComplete(std::move(onComplete));
  }
}

// Takes the last voice each time, so no other entry has to move.
void SoundEmitter::FreeAllSounds() {
  while (!activeSounds.empty()) Free(activeSounds.size() - 1);
}

void SoundEmitter::PlayOneShot(const SoundClip& clip, engine::MixerGroup output, float volume, float pitch,
                               int priority) {
  if (!clip) return;
  SetOneShotsOutput(output);
  // Undoes an earlier SetOneShotsVolume; this clip's own volume goes in with the play call below.
  SetOneShotsVolume(1);
  SetOneShotsPitch(pitch);
  SetOneShotsPriority(priority);
  oneShotSource->PlayOneShot(clip, volume);
}

SoundClip SoundEmitter::PickRandom(const SoundClips& clips) {
  return clips.empty() ? nullptr : engine::Random().Pick(clips);
}

Sound* SoundEmitter::Find(SoundId id) const {
  const auto found = soundsById.find(id);
  return found == soundsById.end() ? nullptr : found->second;
}

void SoundEmitter::CreateSound() {
  // Compares a size with an int without a sign conversion. With an initial count of 2, the first
  // two voices are made silently and the third is logged.
  if (std::cmp_greater_equal(activeSounds.size() + freeSounds.size(), initialSoundsCount)) {
    engine::LogInfo("Adding new AudioSource. Consider increasing the initialSourcesCount.");
  }
  auto& source = Object().AddComponent<engine::AudioSource>();
  source.SetEnabled(false);
  freeSounds.push_back(std::make_unique<Sound>(source));
}

void SoundEmitter::Free(size_t activeIndex) {
  // The id is read before Reset, which sets it to NO_SOUND.
  soundsById.erase(activeSounds[activeIndex]->Id());
  // Only the owning pointer moves. The Sound keeps its address, so the reference stays valid after
  // the erase below.
  Sound& sound = *freeSounds.emplace_back(std::move(activeSounds[activeIndex]));
  activeSounds.erase(activeSounds.begin() + static_cast<std::ptrdiff_t>(activeIndex));
  sound.Reset();
  sound.Source().SetEnabled(false);
}

void SoundEmitter::DrawSpatialAreas() const {
  constexpr int STEP = 5;  // degrees
  for (const auto& sound : activeSounds) {
    if (!sound->wanted.transform) continue;
    const engine::Vec3 center = sound->wanted.transform->Position();
    // Gives 72 directions, each with a red mark where full volume ends and a yellow one where
    // silence begins.
    for (int angle = 0; angle < 360; angle += STEP) {
      const auto [inner, outer] = sound->Edges(static_cast<float>(angle));
      DebugUtils::Dummy(center + engine::Vec3{inner, 0}, 0.24f, {1, 0, 0});
      DebugUtils::Dummy(center + engine::Vec3{outer, 0}, 0.2f, {1, 1, 0});
    }
  }
}

}  // namespace TarvelonRunner
