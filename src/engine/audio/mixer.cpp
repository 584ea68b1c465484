/*
 * Keeps a level for each group, moves the levels towards those of a snapshot, and multiplies them
 * up the tree for a group's gain. Groups and snapshots are handed out as indices into the vectors,
 * with the built-in master at 0. The groups must be read before the snapshots, which look them up
 * by name and are sized by their number.
 */
#include "engine/audio/mixer.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/services.h"

namespace engine {
namespace {

int IndexOf(const std::vector<std::string>& names, std::string_view name, std::string_view what) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) throw ContentError(fmt::format("unknown mixer {} \"{}\"", what, name));
  return static_cast<int>(found - names.begin());
}

}  // namespace

Mixer::Mixer(const Json& settings) {
  if (!settings.IsNull()) {
    for (const auto& [name, parent] : settings.At("groups").Members()) {
      // The parent is looked up before the group's own name is added, so it must stand earlier and
      // Gain cannot run in a circle. "sfx" under "master" and "ui" under "sfx" give the parents
      // -1, 0, 1.
      parents.push_back(parent.IsNull() ? NO_PARENT : Group(parent.AsString()).index);
      groupNames.push_back(name);
    }
    for (const auto& [name, given] : settings.At("snapshots").Members()) {
      snapshotNames.push_back(name);
      Levels& snapshot = snapshots.emplace_back(groupNames.size(), 1.0f);
      for (const auto& [group, level] : given.Members()) snapshot[Group(group).index] = level.AsFloat();
    }
  }
  levels = target = snapshots.empty() ? Levels(groupNames.size(), 1.0f) : snapshots.front();
}

MixerGroup Mixer::Group(std::string_view name) const {
  return {IndexOf(groupNames, name, "group")};
}

MixerSnapshot Mixer::Snapshot(std::string_view name) const {
  return {IndexOf(snapshotNames, name, "snapshot")};
}

void Mixer::TransitionTo(MixerSnapshot snapshot, float seconds) {
  target = snapshots.at(snapshot.index);
  secondsLeft = seconds;
  // Makes a transition of 0 seconds take effect at once; a longer one does not move yet.
  Advance(0);
}

void Mixer::Advance(float seconds) {
  // A share of the time left, not of the whole, keeps the change even. From 0 to 1 in 2 s, steps
  // of 0.5 s give 0.25, then 0.25 + 0.75 / 3 = 0.5. The last step takes 1 and lands on the target.
  const float part = seconds < secondsLeft ? seconds / secondsLeft : 1;
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = Lerp(levels[i], target[i], part);
  secondsLeft = std::max(0.0f, secondsLeft - seconds);
}

float Mixer::Gain(MixerGroup group) const {
  return levels[group.index] * (parents[group.index] == NO_PARENT ? 1 : Gain({parents[group.index]}));
}

void FieldCodec<MixerGroup>::Read(MixerGroup& group, const Json& json, const ReadContext&) {
  group = Use<Mixer>().Group(json.AsString());
}

void FieldCodec<MixerSnapshot>::Read(MixerSnapshot& snapshot, const Json& json, const ReadContext&) {
  snapshot = Use<Mixer>().Snapshot(json.AsString());
}

}  // namespace engine
