#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>

#include "engine/tween/tween.h"
#include "foundation/scenes/scene_controller.h"
#include "foundation/sound/sound.h"
#include "foundation/state_machine.h"
#include "foundation/utils/coroutine_queue.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class Renderer;
class Text;
}  // namespace engine

namespace TarvelonRunner {

class AdrenalineController;
class ChallengeViewController;
class ChallengerListViewController;
class CoinCounter;
class GodListViewController;
class PauseButtonController;
class PlayerCharacterController;
class PolaroidController;
class SettingsViewController;
class ShareViewController;

/// Runs the play scene, which is loaded anew after every run. Each screen is a state of its machine (states/); buttons
/// and states change screen through the guarded `GoTo` transitions, and states move the panels through `Show` and
/// `Hide`. docs/flow.md has the map.
class PlaySceneController : public SceneController {
 public:
  /// One object of each class serves every controller, so a state sets its fields again on each entry.
  class PlaySceneState : public StateAdapter<PlaySceneController> {
   public:
    explicit PlaySceneState(const char* name) : name(name) {}
    /// That of its constant, such as "MAIN_MENU".
    const char* const name;
  };

  // clang-format off
  static PlaySceneState* const GAME_MODE_SELECTION, * const GOD_MODE_MENU, * const MAIN_MENU,
      * const CHARACTER_SELECTOR, * const SETTINGS_MENU, * const DAILY_MISSION;
  static PlaySceneState* const RUNNING, * const DEAD, * const RESPAWN_VOTE, * const END;
  static PlaySceneState* const ADRENALINE_SHOT_AD_OFFER, * const ADRENALINE_SHOT_AD, * const CHEST_AD_OFFER,
      * const CHEST_AD, * const INTERSTITIAL_AD, * const KILLS_BOX_OFFER, * const REWARDED_AD;
  static PlaySceneState* const COIN_BOX, * const COIN_BOX_DAILY_MISSION, * const REWARDED_AD_COIN_BOX,
      * const SHARE_COIN_BOX, * const RATE_COIN_BOX, * const KILLS_BOX, * const MYSTERY_BOX, * const CHEST;
  static PlaySceneState* const COIN_BOX_OPEN, * const MYSTERY_BOX_OPEN, * const CHEST_OPEN;
  // clang-format on

  /// That of the scene on show; null while it is another scene, and during this one's intro.
  static PlaySceneController* Current();

  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnBackground(bool inBackground) override;
  void OnDisable() override;
  void Intro() override;
  void Outro() override { outroListeners.Raise(); }

  /// Null before the intro.
  PlaySceneState* CurrentState() const { return stateMachine.State(); }
  bool IsPaused() const { return pause; }
  engine::Camera& cam();

  // Transitions (play_scene_transitions.cpp). In a state that it does not lead out of, each does nothing.

  /// The router: a pending daily mission, else a pending reward for kills, else the main menu.
  void GoToMainMenu();
  void GoToGameModeSelection() { GoToMainMenu(); }
  void GoBack();
  void GoToRunner();
  void GoToGodModeMenu();
  void GoToSettings();
  void GoToCharacterSelector();
  void GoToShareDeath();
  void GoToRateCoinBox();
  /// These two sign in to the games platform first, if need be.
  void GoToHallOfFame();
  void GoToLeaderboard();
  void GoToRewardedAd();
  void GoToCoinBox();
  void GoToMysteryBox();
  void GoToDailyMissionPopUp();
  void GoToCoinBoxDailyMission();
  void GoToKillsBox();
  void GoToCoinBoxOpen();
  void GoToMysteryBoxOpen();
  void GoToGameplay();
  void GoToDead();
  void GoToAdrenalineShotAdOffer();
  void GoToRespawnVote();
  void StopRespawnVote();
  void GoToAdrenalineShotAd();
  void GoToChestAdOffer();
  void GoToChestAd();
  void GoToChest();
  void GoToChestOpen();
  void GoToInterstitialAd();
  void GoToEnd();

  /// Pauses the run, or resumes it through the countdown.
  void Pause();
  /// Ends a paused run by the runner's death, so that its result counts.
  void GiveUp();
  void ButtonClick_Runner();
  void ButtonClick_Challenge();
  void ButtonClick_God();
  void ButtonClick_FindChannel();
  void MakeCharacterDance();

  /// Renews the values that the prompts' texts show.
  void RefreshCTAValues();
  void RefreshDailyMissionValues();
  /// False once the daily mission is completed or its time is over.
  bool RefreshDailyMissionTime();

  void NetworkConnectivityChanged(bool isConnected);
  void ShowNetworkConnectivityError();
  void HideNetworkConnectivityError();

  // The menus (play_scene_menus.cpp).
  void ShowBackButton();
  void HideBackButton();
  void ShowLogo();
  void HideLogo();
  void HideMenu();
  void DestroyAllMenuRelated();
  void ShowGameModeHeader();
  void HideGameModeHeader();
  void ShowMainMenu();
  void HideMainMenu();
  void ShowGameModeSelection();
  void HideGameMode();
  void ShowGodModeMenu();
  void HideGodModeMenu();
  void ShowSettingsMenu();
  void HideSettingsMenu();
  void ShowCredits();
  void HideCredits();
  /// 0 is the challenge mode's page and 1 the god mode's. Each shows once, until the tutorials are restarted.
  void ShowTutorial(int i);
  void HideTutorial();

  // Over the run (play_scene_hud.cpp).
  void ShowGameplay();
  void HideGameplay();
  void ShowPauseButton();
  void HidePauseButton();
  void ShowCriticalVignette();
  void HideCriticalVignette();
  void ShowCameraFlash(float delay);
};

}  // namespace TarvelonRunner
