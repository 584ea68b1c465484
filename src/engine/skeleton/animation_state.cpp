/*
 * Keeps the time and weight of each track's animations and writes the blended result straight into
 * the skeleton's `pose`. `Advance` first moves every track, then rebuilds the pose, then drops
 * finished fades and only then raises the collected `notices`. `Replace` is the way from one
 * animation to the next: it moves the old one into `fading`, from where it loses weight as the new
 * one gains it.
 */
#include "engine/skeleton/animation_state.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/errors.h"

namespace engine {

float AnimationState::Entry::LocalTime() const {
  // At time 2.5 with a duration of 1, a loop is at 0.5 and anything else holds at 1.
  return loop ? std::fmod(time, animation->duration) : std::min(time, animation->duration);
}

AnimationState::AnimationState(Skeleton& skeleton) : mix(skeleton.Data().defaultMix), skeleton(skeleton) {}

AnimationState::Entry AnimationState::MakeEntry(std::string_view name, bool loop, float delay) const {
  const Animation* animation = skeleton.Data().FindAnimation(name);
  if (!animation) throw ContentError(fmt::format("{} has no animation \"{}\"", skeleton.Data().address, name));
  return {animation, loop, delay};
}

void AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  // An unknown name throws before `Replace` runs, so the track then plays on unchanged.
  Replace(tracks.at(track), MakeEntry(name, loop, 0));
  tracks[track].queue.clear();
}

void AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  // With nothing to wait for, it starts at once and the delay is dropped.
  if (!tracks.at(track).current) return SetAnimation(track, name, loop);
  tracks[track].queue.push_back(MakeEntry(name, loop, delay));
}

void AnimationState::SetSpeed(int track, float speed) {
  if (std::optional<Entry>& current = tracks.at(track).current) current->speed = speed;
}

void AnimationState::ClearTrack(int index) {
  Track& track = tracks.at(index);
  // Joins the fading ones so that one loop gives them all an end notice, which listeners get
  // during `Advance`. Queued entries never played and get none.
  if (track.current) track.fading.push_back(*track.current);
  for (const Entry& entry : track.fading) notices.push_back({&endListeners, entry.animation});
  track.current.reset();
  track.fading.clear();
  track.queue.clear();
}

void AnimationState::ClearTracks() {
  for (int track = 0; track < TRACKS; ++track) ClearTrack(track);
}

const Animation* AnimationState::Current(int track) const {
  return tracks.at(track).current ? tracks[track].current->animation : nullptr;
}

void AnimationState::Replace(Track& track, std::optional<Entry> next) {
  if (track.current) {
    // `ShowAttachments` serves only the current animation, so the slots that the old one switched
    // would otherwise keep its pictures.
    for (const Animation::Switch& change : track.current->animation->switches)
      skeleton.ShowSetupAttachment(change.slot);
    track.fading.push_back(*track.current);
  }
  // With nothing to fade from, an animation starts at full strength.
  if (next && !track.fading.empty()) next->weight = 0;
  track.current = next;
  track.fadeLeft = mix;
}

void AnimationState::Advance(float seconds) {
  for (Track& track : tracks) AdvanceTrack(track, seconds * std::max(timeScale, 0.0f));
  Pose();

  // Only after `Pose`: an entry whose weight has just reached 0 must still be there to have its
  // channels set back to the setup pose.
  for (Track& track : tracks) {
    if (track.fadeLeft > 0) continue;
    for (const Entry& entry : track.fading) notices.push_back({&endListeners, entry.animation});
    track.fading.clear();
  }
  // Last, and one at a time: a listener may set other animations.
  while (!notices.empty()) {
    // Copied and removed before the call, because a listener may add notices and so move the list.
    const Notice notice = notices.front();
    notices.erase(notices.begin());
    if (!notice.event) {
      notice.listeners->Raise(*notice.animation);
      continue;
    }
    eventTrack = notice.track;
    eventListeners.Raise(*notice.event);
  }
}

void AnimationState::AdvanceTrack(Track& track, float seconds) {
  // Fading animations move on but are not announced, so they raise no further events or
  // completions.
  for (Entry& entry : track.fading) entry.time += seconds;
  if (track.current) {
    Entry& entry = *track.current;
    entry.time += seconds * entry.speed;
    Announce(entry, static_cast<int>(&track - tracks.data()));
    const float duration = entry.animation->duration;
    if (!track.queue.empty()) {
      Entry next = track.queue.front();
      // The time by which the next one is overdue; negative means not yet. With a duration of 1,
      // no delay, and the current one at 1.03, it starts at 0.03. The limit of `seconds` matters
      // when it was queued long after that end: it must not skip ahead.
      next.time = std::min(seconds, entry.time - (next.delay > 0 ? next.delay : duration));
      if (next.time >= 0) {
        track.queue.erase(track.queue.begin());
        Replace(track, next);
      }
    } else if (&track != tracks.data() && !entry.loop && entry.time >= duration) {
      Replace(track, std::nullopt);
    }
  }

  // The share of the remaining fade that this step covers, which makes the fade linear. With 0.2
  // left and steps of 0.05, the shares are 1/4, then 1/3, and the old weight goes 1, 0.75, 0.5.
  // With no fade left it is 1, which also avoids dividing by 0.
  const float part = seconds < track.fadeLeft ? seconds / track.fadeLeft : 1;
  track.fadeLeft = std::max(0.0f, track.fadeLeft - seconds);
  for (Entry& entry : track.fading) entry.weight *= 1 - part;
  if (track.current) track.current->weight = Lerp(track.current->weight, 1.0f, part);
}

void AnimationState::Announce(Entry& entry, int track) {
  const Animation& animation = *entry.animation;
  // Open at the start and closed at the end, so nothing is announced twice; the initial -1 lets a
  // cue at 0 through.
  const auto passed = [&](float time) { return entry.announced < time && time <= entry.time; };
  const int lastTurn = entry.loop ? static_cast<int>(entry.time / animation.duration) : 0;
  // Goes through each turn that the step touched. For a loop of duration 1 going from 0.9 to 2.1,
  // these are turns 0 to 2: a cue at 0.5 is raised once, at 1.5, and completion twice, at 1 and 2.
  for (int turn = std::clamp(static_cast<int>(entry.announced / animation.duration) - 1, 0, lastTurn); turn <= lastTurn;
       ++turn) {
    const float start = static_cast<float>(turn) * animation.duration;
    for (const Animation::Cue& cue : animation.events) {
      if (passed(start + cue.time)) notices.push_back({nullptr, &animation, &cue.name, track});
    }
    if (passed(start + animation.duration)) notices.push_back({&completeListeners, &animation});
  }
  entry.announced = entry.time;
}

void AnimationState::Pose() {
  const auto forEachEntry = [](const Track& track, auto visit) {
    for (const Entry& entry : track.fading) visit(entry);
    if (track.current) visit(*track.current);
  };
  // All tracks are reset before any is blended, or a higher track's reset would wipe out what a
  // lower one did.
  for (const Track& track : tracks) {
    forEachEntry(track, [this](const Entry& entry) {
      for (const Animation::Channel& channel : entry.animation->channels) {
        skeleton.pose[skeleton.PoseIndex(channel)] = skeleton.SetupValue(channel);
      }
    });
  }
  for (const Track& track : tracks) {
    if (!track.current && track.fading.empty()) continue;
    // Entries are measured against this copy, so their order does not matter. Over 0, values 10
    // and 20 at weights 0.75 and 0.25 give 12.5.
    below = skeleton.pose;
    forEachEntry(track, [this](const Entry& entry) { Blend(entry); });
    if (track.current) ShowAttachments(*track.current);
    skeleton.worldStale = true;
  }
}

void AnimationState::Blend(const Entry& entry) {
  const float time = entry.LocalTime();
  const float duration = entry.animation->duration;
  for (const Animation::Channel& channel : entry.animation->channels) {
    const float keyed =
        channel.curve.At(channel.phase == 0 ? time : std::fmod(time + channel.phase + duration, duration));
    const float setup = skeleton.SetupValue(channel);
    const float value = channel.kind < BONE_ROTATION    ? setup + keyed * SkeletonData::SCALE
                        : channel.kind == BONE_ROTATION ? setup + keyed
                                                        : setup * keyed;
    const size_t index = skeleton.PoseIndex(channel);
    skeleton.pose[index] += entry.weight * (value - below[index]);
  }
}

void AnimationState::ShowAttachments(const Entry& entry) {
  for (const auto& [slot, cues] : entry.animation->switches) {
    // Finds the first cue still to come; the one before it holds. Before the first cue the setup
    // attachment shows, and a name that neither skin has hides the slot.
    const auto next = std::ranges::upper_bound(cues, entry.LocalTime(), {}, &Animation::Cue::time);
    if (next == cues.begin()) {
      skeleton.ShowSetupAttachment(slot);
    } else {
      skeleton.SetAttachment(slot, skeleton.FindAttachment(slot, std::prev(next)->name));
    }
  }
}

}  // namespace engine
