/*
 * Carries a run from its start to the reload of the scene. RunningState lets the runner go; after
 * a death DeadState waits, then sends the player to a vote, an offer, an advert or the end. When
 * these do not revive the runner they lead back to DeadState, which picks the next step, so one
 * death can pass through it several times. Flags on the owner and the session mark the steps
 * already taken, and that is what brings the chain to EndState, where the run is reported before
 * the race is closed.
 */
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "flow/play_scene_controller.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/scenes.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "foundation/time/time_manager.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/missions/character_mission.h"
#include "meta/missions/characters_missions_managers.h"
#include "meta/offers/adrenaline_controller.h"
#include "meta/photo/replay_recorder.h"
#include "meta/tutorial/tutorial_manager.h"
#include "online/analytics/analytics_backend.h"
#include "online/backend.h"
#include "online/social/leaderboard_manager.h"
#include "online/streaming/god_list_view_controller.h"
#include "online/streaming/trap_backend.h"
#include "runner/player/movement_states.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"
#include "world/terrain/terrain_builder.h"

namespace TarvelonRunner {
namespace {

using GameMode = Session::GameMode;

bool InMode(GameMode mode) {
  return Tarvelon::Session()->CurrentGameMode() == mode;
}

TrapBackend& Viewers() {
  return *Tarvelon::Backend()->GetThreatBackend();
}

/// The objects of a character's mission are pooled only for a run that needs them.
void CreateMissionPools(const CharacterMission& mission) {
  PoolsManager& pools = *Tarvelon::Pools();
  switch (mission.Type()) {
    using enum CharacterMissionType;
    case AVOID_OBSTACLE:
    case DEACTIVATE_OBSTACLE:
    case COLLIDE_OBSTACLE:
    case WALK_ON_OBSTACLE:
      // A mission may need either pool, both or neither: one depends on a named skin, the other on
      // a chance above zero.
      if (!mission.ObstacleDeactivatorSkinName().empty()) pools.CreatePool(engine::Hash("obstacle-deactivator"));
      if (mission.SpecialObstacleChance() > 0) pools.CreatePool(mission.SpecialObstacleNameHash());
      break;
    case FLYING_OBJECT:
      pools.CreatePool(engine::Hash("flying-special-object"));
      break;
    case RUNNING_OBJECT:
      pools.CreatePool(mission.RunningObjectNameHash());
      break;
    case LEGENDARY:
      pools.CreatePool(mission.LegendaryDispatcherNameHash());
      break;
    default:
      break;
  }
}

bool IsInterstitialDue() {
  // In milliseconds, like the times below. A video seen 5,400,000 ms ago gives 1.5 hours: due with
  // a limit of 1, not with a limit of 2.
  constexpr double HOUR = 3600'000;
  const std::int64_t sinceVideo =
      engine::Use<engine::WallClock>().UtcMillis() - Tarvelon::Player()->LastVideoAdSeenTime();
  return Tarvelon::Backend()->IsInterstitialLoaded() &&
         static_cast<double>(sinceVideo) / HOUR >= Tarvelon::Game()->HoursBeforeShowingInterstitials();
}

}  // namespace

class PlaySceneController::RunningState : public PlaySceneState {
 public:
  // A new run, a revive by video and a won vote all enter here, so what stands before the branch
  // on CameFrom has to suit each of them.
  void Enter(PlaySceneController& owner) override {
    Session& session = *Tarvelon::Session();
    Tarvelon::Chronos()->EnableSlowTime();
    owner.pause = false;
    AnalyticsBackend::NewRun();
    enterTime = engine::Time().Now();
    session.StartRace();
    Tarvelon::Audio()->SetSnapshot(AudioSnapshots::RUN_SNAPSHOT);
    owner.ShowGameplay();
    owner.DestroyAllMenuRelated();
    owner.HideCriticalVignette();
    // Left from the last death, which a revived run has behind it.
    session.killerChunkName.clear();
    session.killerObstacle.clear();
    if (InMode(GameMode::CHALLENGE)) {
      owner.godListViewController->Show();
      Viewers().StartRun();
    }

    if (owner.CameFrom({ADRENALINE_SHOT_AD})) {
      // The mission of this run stays as it is, so nothing is set up or announced again.
      owner.Countdown();
      runTime = START_AFTER_COUNTDOWN;
    } else {
      // A won vote has no countdown to wait for, so its runner is off after the same short delay as a new run.
      runTime = START_DELAY;
      CharactersMissionsManagers& missions = *Tarvelon::CharactersMissions();
      // After a vote, the steps of the life before it are not reported yet, and the set-up would forget them.
      if (owner.CameFrom({RESPAWN_VOTE})) missions.NotifyProgress();
      // Current is asked for only after the set-up, and may still be null.
      missions.Setup();
      if (missions.Current()) CreateMissionPools(*missions.Current());
      owner.ShowDailyMissionDescriptionAnoucement();
      owner.ShowCharacterMissionDescriptionAnoucement();
    }
    // The counters come back after the same wait on every way into the run, a revive by video included, where no goal
    // is announced before them.
    owner.ShowCharacterMissionCounter(CHARACTER_COUNTER_DELAY);
    owner.ShowDailyMissionGameplayCounter(DAILY_COUNTER_DELAY);
    owner.ShowPauseButton();
  }

  void Update(PlaySceneController& owner) override {
    // Entered at 20 s, a new run starts at 20.5 s and one after a video at 21.5 s. StartRun is
    // called on each frame from then on, not just once.
    if (engine::Time().Now() - enterTime >= runTime) owner.characterController->StartRun();
  }

  void Exit(PlaySceneController&) override {
    if (InMode(GameMode::CHALLENGE)) Viewers().EndRun();
  }

 private:
  // All in seconds.
  static constexpr float START_DELAY = 0.5f, START_AFTER_COUNTDOWN = 1.5f;
  static constexpr float CHARACTER_COUNTER_DELAY = 6, DAILY_COUNTER_DELAY = 6.1f;

  double enterTime = 0;
  float runTime = 0;
};

/// Takes the photo and lets the body fall. Every offer and advert comes back here, until nothing is left but the end.
class PlaySceneController::DeadState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    // Only a death in the run gets the flash, the photo and the wait. On the way back from an
    // offer, an advert or a vote the next step is chosen at once.
    if (owner.CameFrom({RUNNING})) {
      // Only now: later, the easing would set the game going again under an advert.
      Tarvelon::Chronos()->StopAllSlowtime(BACK_TO_SPEED);
      Tarvelon::Chronos()->DisableSlowTime();
      enterTime = engine::Time().Now();
      changeDone = false;
      owner.ShowCameraFlash(FLASH_DELAY);
      owner.Object().Require<ReplayRecorder>().TakeScreenshot(PHOTO_DELAY);
      owner.Object().Require<TerrainBuilder>().HideThreatDisplay();
    } else {
      // This may change the state while Enter is still running. changeDone is still true from the
      // first visit, so Update does not choose a second time.
      GoOn(owner);
    }
    owner.HidePauseButton();
  }

  void Update(PlaySceneController& owner) override {
    // Dead at 40 s, the game moves on in the first frame from 43 s. The flag is set before the
    // change, so this happens once per death.
    if (changeDone || engine::Time().Now() - enterTime < MOURNING) return;
    changeDone = true;
    if (InMode(GameMode::CHALLENGE)) {
      // Once the vote has been held, a further death in a challenge goes to the end without
      // passing through GoOn.
      owner.respawnVoteDone ? owner.GoToEnd() : owner.GoToRespawnVote();
    } else if (InMode(GameMode::RUNNER) && !owner.adrenalineShotOffered && Tarvelon::Backend()->IsVideoAdLoaded() &&
               Tarvelon::Player()->RunningTutorialDone()) {
      owner.GoToAdrenalineShotAdOffer();
    } else {
      GoOn(owner);
    }
  }

  void Exit(PlaySceneController& owner) override { owner.HideGameplay(); }

 private:
  // All in seconds.
  static constexpr float BACK_TO_SPEED = 0.2f, PHOTO_DELAY = 0.1f, FLASH_DELAY = 0.15f, MOURNING = 3;

  /// What follows when the runner stays dead.
  static void GoOn(PlaySceneController& owner) {
    // With a chest and an interstitial both due, the first call leads to the chest, the next to
    // the interstitial and the third to the end, as each sets its flag on entry.
    if (!owner.chestOffered && Tarvelon::Session()->isChestCollected) {
      owner.GoToChestAdOffer();
    } else if (InMode(GameMode::RUNNER) && !owner.interstitialAdSeen && IsInterstitialDue()) {
      owner.GoToInterstitialAd();
    } else {
      owner.GoToEnd();
    }
  }

  double enterTime = 0;
  bool changeDone = false;
};

/// The viewers of a streamed run decide whether it goes on.
class PlaySceneController::RespawnVoteState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    controller = &owner;
    enterTime = engine::Time().Now();
    Viewers().StartRespawnVote();
    adrenalineUiShown = false;
    // Set at the start of the vote, so DeadState will not hold another, however this one ends.
    owner.respawnVoteDone = true;
  }

  void Update(PlaySceneController& owner) override {
    if (adrenalineUiShown || engine::Time().Now() - enterTime <= timeToShowAdrenalineUi) return;
    adrenalineUiShown = true;
    owner.godRespawnAdrenalineController->Show();
  }

  void StopRespawnVote() {
    // The answer may come after the scene or this state is gone, so the callback keeps its own Ref
    // and acts only if the controller still exists and still waits for the vote.
    Viewers().StopRespawnVote([owner = controller](bool respawn) {
      engine::LogInfo("respawn = {}", respawn ? "True" : "False");
      if (!owner || !owner->IsIn({RESPAWN_VOTE})) return;
      if (!respawn) return owner->GoToDead();
      owner->Revive();
      owner->stateMachine.SetState(RUNNING);
    });
  }

 private:
  static constexpr float timeToShowAdrenalineUi = 3;  // seconds

  engine::Ref<PlaySceneController> controller;
  double enterTime = 0;
  bool adrenalineUiShown = false;
};

// Does nothing outside the vote. The cast holds because RESPAWN_VOTE is made from RespawnVoteState
// below.
void PlaySceneController::StopRespawnVote() {
  if (IsIn({RESPAWN_VOTE})) static_cast<RespawnVoteState*>(RESPAWN_VOTE)->StopRespawnVote();
}

/// Reports the run and reloads the scene.
class PlaySceneController::EndState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    Player& player = *Tarvelon::Player();
    Tarvelon::Tutorial()->Stop();
    // The results are pushed and submitted while the race is still open; EndRace comes after these
    // reports.
    owner.Object().Require<PlayerGameplayStatus>().PushGameResult();
    owner.Object().Require<TerrainBuilder>().DeactivateThreat();
    Tarvelon::DailyMission()->SubmitProgress();
    Tarvelon::Leaderboard()->SubmitScore(player.HighScore());
    owner.StopListeningToMissions();
    Tarvelon::SoundEmitter()->PlayOneShotRandom(owner.endClips, owner.endClipsOutput);
    Tarvelon::CharactersMissions()->NotifyProgress();
    Tarvelon::Session()->EndRace();
    // A chest that was not offered, as after a second death in a challenge, must not count for the
    // next run.
    Tarvelon::Session()->isChestCollected = false;
    owner.Object().Require<ReplayRecorder>().SaveScreenShot();
    // A character that was only lent goes back.
    if (!player.IsCharacterUnlocked(player.CurrentCharacter()->HandlerHash())) {
      player.SetCurrentCharacter(player.SavedCharacterHandlerHash(), false);
    }
    // Last, as the steps above still use components of this scene.
    Tarvelon::Scenes()->Load(Scenes::PLAY_SCENE, Scenes::PRELOADER_SCENE);
  }
};

using Flow = PlaySceneController;
Flow::PlaySceneState* const Flow::RUNNING = PlaySceneState::Only<RunningState>("RUNNING");
Flow::PlaySceneState* const Flow::DEAD = PlaySceneState::Only<DeadState>("DEAD");
Flow::PlaySceneState* const Flow::RESPAWN_VOTE = PlaySceneState::Only<RespawnVoteState>("RESPAWN_VOTE");
Flow::PlaySceneState* const Flow::END = PlaySceneState::Only<EndState>("END");

}  // namespace TarvelonRunner
