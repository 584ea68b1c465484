/*
 * Turns events of a run into steps of one mission. `Setup` copies the saved progress and the goal,
 * then the inline event methods of the header filter by type and name and pass matches to
 * `IncrementMission`. That saves the step, plays a sound and raises the listeners. Steps reach the
 * backend in batches through `NotifyProgress`, which sends the difference from the last report.
 */
#include "meta/missions/characters_missions_managers.h"

#include "engine/scene/fields.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"

namespace TarvelonRunner {

void CharactersMissionsManagers::Describe(engine::Fields& fields) {
  fields.Add("stepSounds", stepSounds);
}

void CharactersMissionsManagers::Setup() {
  const Player& player = *Tarvelon::Player();
  const Game& game = *Tarvelon::Game();
  const Character& character = player.IsTryingACharacter() ? *game.Characters().at(player.DemoCharacterHandlerHash())
                                                           : *player.CurrentCharacter();
  handlerHash = character.HandlerHash();
  // Points into the character's own settings and is not owned here, so the character must outlive
  // its use as the current mission.
  current = &character.Mission();
  // Both start from the saved value, so only steps made from now on are reported.
  progress = notifiedProgress = player.GetCharacterMissionProgress(handlerHash);
  // Without a mission the goal is 0, so a progress of 0 already counts as completed.
  objective = game.HasCharacterMission(handlerHash) ? game.CharacterMissionsObjectives().at(handlerHash) : 0;
  progressListenters.Raise(progress);
  completed = progress >= objective;
}

void CharactersMissionsManagers::NotifyProgress() {
  // With 5 steps at set-up and 8 now, 3 are sent. A second call finds both at 8 and sends nothing.
  if (progress > notifiedProgress)
    Tarvelon::Backend()->CharacterMissionProgress(handlerHash, progress - notifiedProgress);
  notifiedProgress = progress;
}

// Reads `current` without a null check: the callers test `Is` first, and `&&` keeps this from
// running when that fails.
bool CharactersMissionsManagers::IsTarget(const std::string& obstacleName) const {
  if (!current->ObstacleName().empty()) return obstacleName == current->ObstacleName();
  return std::ranges::count(current->ObstaclesNames(), obstacleName) > 0;
}

void CharactersMissionsManagers::IncrementMission() {
  // Once the goal is reached, further steps are neither saved nor heard, and the listeners stay
  // quiet.
  if (completed) return;
  progress = Tarvelon::Player()->IncrementCharacterMissionProgress(handlerHash);
  const SoundClips& own = current->StepSounds();
  Tarvelon::SoundEmitter()->PlayOneShotRandom(own.empty() ? stepSounds : own,
                                              Tarvelon::Audio()->ObstaclesOutputGroup());
  progressListenters.Raise(progress);
  // With a goal of 10, the step to 9 ends here and the step to 10 goes on to complete the mission.
  if (progress < objective) return;
  completitionListeners.Raise();
  completed = true;
  NotifyProgress();
}

}  // namespace TarvelonRunner
