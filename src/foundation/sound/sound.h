#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"

namespace TarvelonRunner {

using SoundId = std::int64_t;
inline constexpr SoundId NO_SOUND = -1;
using SoundClip = engine::Asset<engine::AudioClip>;
using SoundClips = std::vector<SoundClip>;

/// Lengths from a sound in four directions, in world units. Content gives them as a list in this order.
struct SoundLengths {
  float right = 0;
  float up = 0;
  float left = 0;
  float down = 0;
};

/// One voice of the SoundEmitter. A voice with a transform is spatial: it is at full volume while the listener is
/// inside an ellipse around it, and fades out over a band beyond that.
class Sound : public engine::Tracked {
 public:
  /// What the voice is asked to do; it reaches the source with the next `Update`.
  struct Settings {
    engine::Ref<engine::Transform> transform;
    SoundLengths coverageAreaLengths;
    SoundLengths dampLengths;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    int priority = engine::AudioSource::DEFAULT_PRIORITY;
  };

  explicit Sound(engine::AudioSource& source) : source(source) {}

  /// Gives the voice a new id.
  void Setup(SoundClip clip, engine::MixerGroup output, const Settings& settings);
  void Reset();
  void Play();
  void Pause();
  void Stop();
  /// Without a listener a spatial voice keeps the volume it had.
  void Update(engine::Transform* listenerTransform, float spatialUpdateTimeStep);

  SoundId Id() const { return id; }
  engine::AudioSource& Source() const { return source; }
  bool HasFinished() const { return !source.IsPlaying() && !paused; }
  /// The direction from one point to another, 0 to 360.
  static float Angle(engine::Vec2 from, engine::Vec2 to);
  /// Where full volume ends, and where silence begins, in that direction from the sound.
  std::pair<engine::Vec2, engine::Vec2> Edges(float angle) const;

  Settings wanted;

 private:
  float SpatialVolume(engine::Vec2 listener) const;

  static inline SoundId nextId = 0;

  engine::AudioSource& source;
  SoundId id = NO_SOUND;
  float accum = 0;
  engine::Ref<engine::Transform> prevListenerTransform;
  float volumeMultiplier = 1;
  bool paused = false;
};

}  // namespace TarvelonRunner

template <>
struct engine::FieldCodec<TarvelonRunner::SoundLengths> {
  static void Read(TarvelonRunner::SoundLengths& lengths, const Json& json, const ReadContext& context);
};
