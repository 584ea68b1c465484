#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Json;
class ReadContext;
template <class T>
struct FieldCodec;

/// An output of the mixer; content gives it by name. The default one is the master group.
struct MixerGroup {
  int index = 0;
  bool operator==(const MixerGroup&) const = default;
};

/// A named level for every group.
struct MixerSnapshot {
  int index = 0;
};

/// A tree of groups whose levels multiply, and the snapshots that set those levels. The project's "mixer" is
///   {"groups": {"sfx": "master", "ui": "sfx"},        // each group's parent, which stands before it
///    "snapshots": {"menu": {"sfx": 0.8}, "mute": {"master": 0}}}   // a group that is left out is at 1
/// and it starts in its first snapshot. A group whose parent is null stands beside the master, which cannot mute it.
class Mixer {
 public:
  explicit Mixer(const Json& settings);

  /// These throw a ContentError for an unknown name.
  MixerGroup Group(std::string_view name) const;
  MixerSnapshot Snapshot(std::string_view name) const;

  /// From the present levels, over real time.
  void TransitionTo(MixerSnapshot snapshot, float seconds);
  void Advance(float seconds);
  /// The group's level times those of the groups above it.
  float Gain(MixerGroup group) const;

 private:
  static constexpr int NO_PARENT = -1;
  using Levels = std::vector<float>;

  std::vector<std::string> groupNames{"master"};
  std::vector<int> parents{NO_PARENT};
  std::vector<std::string> snapshotNames;
  std::vector<Levels> snapshots;
  Levels levels;
  Levels target;
  float secondsLeft = 0;
};

template <>
struct FieldCodec<MixerGroup> {
  static void Read(MixerGroup& group, const Json& json, const ReadContext&);
};

template <>
struct FieldCodec<MixerSnapshot> {
  static void Read(MixerSnapshot& snapshot, const Json& json, const ReadContext&);
};

}  // namespace engine
