/*
 * Chooses the mixer snapshot from two pieces of state, the selected index and the mute switch.
 * Each change updates one of them and then goes through ChangeSnapshot, where mute wins.
 */
#include "foundation/sound/audio_snapshots.h"

#include "engine/scene/fields.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

constexpr const char* SOUND_SETTING = "sound";

}  // namespace

void AudioSnapshots::Describe(engine::Fields& fields) {
  fields.Require("snapshots", snapshots);
  fields.Require("muteSnapshot", muteSnapshot);
  fields.Add("characterOutputGroup", characterOutputGroup);
  fields.Add("endOutputGroup", endOutputGroup);
  fields.Add("gameplayOutputGroup", gameplayOutputGroup);
  fields.Add("masterOutputGroup", masterOutputGroup);
  fields.Add("menuOutputGroup", menuOutputGroup);
  fields.Add("musicOutputGroup", musicOutputGroup);
  fields.Add("obstaclesOutputGroup", obstaclesOutputGroup);
  fields.Add("sfxOutputGroup", sfxOutputGroup);
  fields.Add("uiOutputGroup", uiOutputGroup);
}

void AudioSnapshots::OnCreate() {
  // The setting holds 1 for sound on and 0 for off; without a stored value the sound is on.
  muted = engine::Use<platform::StoredSettings>().GetInt(SOUND_SETTING, 1) == 0;
  // At once, or the first sounds would be heard while the mix fades.
  if (muted) ChangeSnapshot(0);
}

void AudioSnapshots::SetSnapshot(int snapshotIndex, float time) {
  // Stored even while muted, so that turning the sound on again fades to the snapshot selected
  // last.
  actualSnapshot = snapshotIndex;
  ChangeSnapshot(time);
}

void AudioSnapshots::SetMuted(bool value, float time, bool persist) {
  muted = value;
  if (persist) engine::Use<platform::StoredSettings>().SetInt(SOUND_SETTING, muted ? 0 : 1);
  ChangeSnapshot(time);
}

void AudioSnapshots::ChangeSnapshot(float time) {
  // A bad index makes at() throw, but only when unmuted, since the list is not consulted while
  // muted.
  engine::Use<engine::Mixer>().TransitionTo(muted ? muteSnapshot : snapshots.at(actualSnapshot), time);
}

}  // namespace TarvelonRunner
