/*
 * Holds the settings of one voice and copies them to its audio source on each update, with the
 * volume scaled by the listener's place. Setup clears what the last sound left behind and gives a
 * new id, and Play, Pause and Stop then act on the source directly. The spatial factor is worked
 * out only at intervals and kept in between.
 */
#include "foundation/sound/sound.h"

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"

void engine::FieldCodec<TarvelonRunner::SoundLengths>::Read(TarvelonRunner::SoundLengths& lengths, const Json& json,
                                                            const ReadContext& context) {
  Rect four;
  ReadValue(four, json, context);
  lengths = {four.x, four.y, four.width, four.height};
}

namespace TarvelonRunner {

using engine::Vec2;

void Sound::Setup(SoundClip clip, engine::MixerGroup output, const Settings& settings) {
  Reset();
  // The counter only grows, so an id kept from an earlier sound never matches this voice's new
  // one.
  id = nextId++;
  source.clip = std::move(clip);
  source.output = output;
  wanted = settings;
}

void Sound::Reset() {
  // A fade must not carry over to the voice's next sound.
  engine::KillTweens(*this);
  id = NO_SOUND;
  source.clip = nullptr;
  source.output = {};
  wanted = {};
  accum = 0;
  prevListenerTransform = nullptr;
  volumeMultiplier = 1;
  paused = false;
}

void Sound::Play() {
  // The flag chooses between resuming at the paused position and a fresh start.
  paused ? source.UnPause() : source.Play();
  paused = false;
}

void Sound::Pause() {
  paused = true;
  source.Pause();
}

void Sound::Stop() {
  source.Stop();
  paused = false;
}

void Sound::Update(engine::Transform* listenerTransform, float spatialUpdateTimeStep) {
  if (wanted.transform && listenerTransform) {
    accum += engine::Time().DeltaTime();
    // Reset clears the previous listener, so a new sound's first update with a listener gets its
    // factor at once and does not wait for the time step.
    if (prevListenerTransform != listenerTransform || accum >= spatialUpdateTimeStep) {
      accum = 0;
      volumeMultiplier = SpatialVolume(listenerTransform->Position().XY());
    }
  }
  source.loop = wanted.loop;
  source.volume = wanted.volume * volumeMultiplier;
  source.pitch = wanted.pitch;
  source.priority = wanted.priority;
  prevListenerTransform = listenerTransform;
}

float Sound::Angle(Vec2 from, Vec2 to) {
  const float angle = (to - from).Angle();
  return angle < 0 ? angle + 360 : angle;
}

std::pair<Vec2, Vec2> Sound::Edges(float angle) const {
  const auto facing = [angle](const SoundLengths& lengths) {
    // Picks the two lengths that face the angle: 135 gives left and up, 300 gives right and down.
    return Vec2{angle > 90 && angle <= 270 ? lengths.left : lengths.right, angle <= 180 ? lengths.up : lengths.down};
  };
  const Vec2 direction = Vec2{1, 0}.Rotated(angle);
  const Vec2 coverage = facing(wanted.coverageAreaLengths);
  return {coverage * direction, (coverage + facing(wanted.dampLengths)) * direction};
}

float Sound::SpatialVolume(Vec2 listener) const {
  const Vec2 position = wanted.transform->Position().XY();
  const auto [innerEdge, outerEdge] = Edges(Angle(position, listener));
  const float inner = innerEdge.LengthSquared();
  const float outer = outerEdge.LengthSquared();
  const float distance = (position - listener).LengthSquared();
  if (distance <= inner) return 1;
  // Works on squared lengths. To the right, with coverage 4 and damp 2, the edges are 16 and 36; a
  // listener 5 away has 25 and hears 1 - 9 / 20 = 0.55. Without a damp band the edges are equal,
  // and one of the two earlier cases applies, so nothing is divided by zero.
  return distance > outer ? 0 : 1 - (distance - inner) / (outer - inner);
}

}  // namespace TarvelonRunner
