#pragma once

#include <array>
#include <optional>

#include "engine/core/event.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

/// Plays animations on a skeleton, on tracks: a higher track overrides a lower one for what it moves. On a track,
/// each animation cross-fades into the next. An animation that does not loop holds its last pose on track 0, and on a
/// higher track fades away. What no animation moves stays as code has set it.
class AnimationState {
 public:
  static constexpr int TRACKS = 6;

  explicit AnimationState(Skeleton& skeleton);

  /// Replaces what the track plays, and its queue. Throws a ContentError for an unknown animation.
  void SetAnimation(int track, std::string_view name, bool loop);
  /// Queues it behind the others: `delay` seconds after the one before has started or, at 0, when that completes.
  void AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  /// Of what the track plays now; the next animation starts at 1 again.
  void SetSpeed(int track, float speed);
  /// The skeleton stays in the pose it has.
  void ClearTrack(int track);
  void ClearTracks();
  /// Null when the track plays nothing.
  const Animation* Current(int track) const;

  /// Moves time on and poses the skeleton, then raises the events that this passed.
  void Advance(float seconds);

  float timeScale = 1;
  /// The seconds of a cross-fade; the data's default at first.
  float mix;

  /// An animation's own event, by name.
  Event<const std::string&> eventListeners;
  /// While `eventListeners` are told of an event: the track whose animation it belongs to.
  int EventTrack() const { return eventTrack; }
  /// An animation reached its end; a looping one does on every turn.
  Event<const Animation&> completeListeners;
  /// An animation has been replaced or cleared, and no longer shows.
  Event<const Animation&> endListeners;

 private:
  struct Entry {
    const Animation* animation = nullptr;
    bool loop = false;
    float delay = 0;
    float time = 0;
    float speed = 1;
    float weight = 1;
    /// Everything up to this time has been announced; nothing yet while it is negative.
    float announced = -1;

    float LocalTime() const;
  };
  struct Track {
    std::optional<Entry> current;
    std::vector<Entry> fading;
    std::vector<Entry> queue;
    float fadeLeft = 0;
  };
  struct Notice {
    Event<const Animation&>* listeners;
    const Animation* animation;
    const std::string* event;
    int track = 0;
  };

  Entry MakeEntry(std::string_view name, bool loop, float delay) const;
  void Replace(Track& track, std::optional<Entry> next);
  void AdvanceTrack(Track& track, float seconds);
  void Announce(Entry& entry, int track);
  void Pose();
  void Blend(const Entry& entry);
  void ShowAttachments(const Entry& entry);

  Skeleton& skeleton;
  std::array<Track, TRACKS> tracks;
  /// The pose that the tracks below the one being blended have made.
  std::vector<float> below;
  std::vector<Notice> notices;
  int eventTrack = 0;
};

}  // namespace engine
