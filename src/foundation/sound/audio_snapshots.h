/*
 * Declares the component that owns the mix's state and hands out the groups to play through.
 * Callers select a snapshot by index and switch the sound separately; the two are combined
 * privately, so neither call needs to know about the other.
 */
#pragma once

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// The game's mix: one snapshot outside a run and one during it, the player's sound switch, and the groups that
/// sounds play through.
class AudioSnapshots : public engine::Component {
 public:
  // These two index the snapshots list, so its entries must be in this order.
  static constexpr int MENU_SNAPSHOT = 0;
  static constexpr int RUN_SNAPSHOT = 1;

  void Describe(engine::Fields& fields) override;
  // Restores the stored mute switch; with the sound on it starts no transition.
  void OnCreate() override;

  /// While muted, it is only remembered.
  void SetSnapshot(int snapshotIndex, float time = 1);
  bool Muted() const { return muted; }
  // Unless persist is true, the switch changes only this object and the stored setting keeps its
  // old value.
  void ToggleOnOff(float time = 1, bool persist = false) { SetMuted(!muted, time, persist); }
  void TurnOn(float time = 1, bool persist = false) { SetMuted(false, time, persist); }
  void TurnOff(float time = 1, bool persist = false) { SetMuted(true, time, persist); }

  engine::MixerGroup CharacterOutputGroup() const { return characterOutputGroup; }
  engine::MixerGroup EndOutputGroup() const { return endOutputGroup; }
  engine::MixerGroup GameplayOutputGroup() const { return gameplayOutputGroup; }
  engine::MixerGroup MasterOutputGroup() const { return masterOutputGroup; }
  engine::MixerGroup MenuOutputGroup() const { return menuOutputGroup; }
  engine::MixerGroup MusicOutputGroup() const { return musicOutputGroup; }
  engine::MixerGroup ObstaclesOutputGroup() const { return obstaclesOutputGroup; }
  engine::MixerGroup SfxOutputGroup() const { return sfxOutputGroup; }
  engine::MixerGroup UiOutputGroup() const { return uiOutputGroup; }

 private:
  void SetMuted(bool value, float time, bool persist);
  // Fades to the mix that the current state calls for; call it after changing that state.
  void ChangeSnapshot(float time);

  std::vector<engine::MixerSnapshot> snapshots;
  engine::MixerSnapshot muteSnapshot;
  engine::MixerGroup characterOutputGroup, endOutputGroup, gameplayOutputGroup, masterOutputGroup, menuOutputGroup,
      musicOutputGroup, obstaclesOutputGroup, sfxOutputGroup, uiOutputGroup;
  // Keeps its value through muting, which is what makes the return possible.
  int actualSnapshot = MENU_SNAPSHOT;
  bool muted = false;
};

}  // namespace TarvelonRunner
