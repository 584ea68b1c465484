#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "flow/play_scene_panels.h"
#include "foundation/scenes/play_flow.h"
#include "foundation/sound/sound.h"
#include "foundation/state_machine.h"
#include "foundation/utils/coroutine_queue.h"

namespace engine {
class Camera;
}

namespace TarvelonRunner {

class CallToActionManager;
class CharacterMissionUIController;
class ChestController;
class CoinBoxController;
class CoinCounter;
class DailyMissionUIController;
class MysteryBoxController;
class PlayerCharacterController;
class PolaroidController;

/// Runs the play scene, which is loaded anew after every run. Each screen is a state of its machine (states/); buttons
/// and states change screen through the guarded `GoTo` transitions, and states move the panels through `Show` and
/// `Hide`. docs/flow.md has the map.
class PlaySceneController : public PlayFlow, private PlayScenePanels {
 public:
  /// One object of each class serves every controller, so a state sets its fields again on each entry.
  class PlaySceneState : public StateAdapter<PlaySceneController> {
   public:
    /// The one object of a state's class.
    template <class S>
    static PlaySceneState* Only(const char* name) {
      static S state;
      state.name = name;
      return &state;
    }

    /// That of its constant, such as "MAIN_MENU".
    const char* name = "";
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
  void Outro() override;

  /// Null before the intro.
  PlaySceneState* CurrentState() const { return stateMachine.State(); }
  bool IsRunning() const override { return CurrentState() == RUNNING; }
  bool IsInMainMenu() const override { return CurrentState() == MAIN_MENU; }
  bool IsPaused() const { return pause; }
  engine::Camera& cam();

  // Transitions (play_scene_transitions.cpp). In a state that it does not lead out of, each does nothing.

  /// The router: a pending daily mission, else a pending reward for kills, else the main menu.
  void GoToMainMenu() override;
  void GoToGameModeSelection() override { GoToMainMenu(); }
  void GoBack();
  void GoToRunner();
  void GoToGodModeMenu();
  void GoToSettings();
  void GoToCharacterSelector();
  void GoToShareDeath() override;
  void GoToRateCoinBox();
  /// These two sign in to the games platform first, if need be.
  void GoToHallOfFame();
  void GoToLeaderboard();
  void GoToRewardedAd() override;
  void GoToCoinBox() override;
  void GoToMysteryBox() override;
  void GoToDailyMissionPopUp() override;
  void GoToCoinBoxDailyMission();
  void GoToKillsBox();
  void GoToCoinBoxOpen() override;
  void GoToMysteryBoxOpen() override;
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
  void ButtonClick_God() override;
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
  /// A slot that was used gets a new prompt too.
  void ShowCallToActionUp(bool newCallToAction, float delay);
  void ShowCallToActionDown(bool newCallToAction, float delay);
  void HideCallToActionUp(bool reopen) override;
  void HideCallToActionDown(bool reopen) override;
  void CheckCallToActionUsed() override;
  void ShowCharacterSelector();
  void HideCharacterSelector();
  void ShowCharacterMissionPopUp();
  void HideCharacterMissionPopUp();

  // Boxes, offers and popups (play_scene_popups.cpp).
  void ShowCoinBox(int reward, const std::string& skin);
  void OpenCoinBox();
  void HideCoinBox();
  void ShowMysteryBox(int characterHandlerHash);
  void OpenMysteryBox();
  void HideMysteryBox();
  void ShowKillsBoxOffer();
  void HideKillsBoxOffer();
  void ShowAdrenalineShotAdOffer();
  void HideAdrenalineShotAdOffer();
  void ShowChestAdOffer();
  void HideChestAdOffer();
  /// The chest stays until the scene is reloaded.
  void ShowChest(int reward);
  void OpenChest();
  void ShowDailyMissionPopUp();
  void HideDailyMissionPopUp();
  void ShowDailyMissionClock();
  void HideDailyMissionClock();

  // Over the run (play_scene_hud.cpp).
  void ShowGameplay();
  void HideGameplay();
  void ShowPauseButton();
  void HidePauseButton();
  void ShowCriticalVignette();
  void HideCriticalVignette();
  void ShowCameraFlash(float delay);
  void ShowDailyMissionDescriptionAnoucement();
  void HideDailyMissionDescriptionAnoucement();
  void ShowCharacterMissionDescriptionAnoucement();
  void HideCharacterMissionDescriptionAnoucement();
  void ShowDailyMissionCompleteAnoucement();
  void HideDailyMissionCompleteAnoucement();
  void ShowCharacterMissionCompleteAnoucement();
  void HideCharacterMissionCompleteAnoucement();
  void ShowCharacterMissionCounter(float delay);
  void HideCharacterMissionCounter();
  void ShowDailyMissionGameplayCounter(float delay);
  void HideDailyMissionGameplayCounter();
  void ReloadCharacterMissionAssets() override;

 private:
  using States = std::initializer_list<const PlaySceneState*>;

  // clang-format off
  // states/menu_states.cpp
  class FrontMenuState; class MainMenuState; class GameModeSelectionState; class GodModeMenuState;
  class CharacterSelectorState; class SettingsMenuState; class DailyMissionState;
  // states/run_states.cpp
  class RunningState; class DeadState; class RespawnVoteState; class EndState;
  // states/offer_states.cpp
  class AdState; class AdrenalineShotAdOfferState; class AdrenalineShotAdState; class ChestAdOfferState;
  class ChestAdState; class InterstitialAdState; class RewardedAdState; class KillsBoxOfferState;
  // states/claim_states.cpp
  template <class... Reward> class ClaimState;
  class CoinClaimState; class CoinBoxState; class CoinBoxDailyMissionRewardState; class RewardedAdCoinBoxState;
  class ShareCoinBoxState; class RateCoinBoxState; class KillsBoxState; class MysteryBoxState; class ChestState;
  class CoinBoxOpenState; class MysteryBoxOpenState; class ChestOpenState;
  // clang-format on

  static constexpr unsigned MAX_ROUTINES = 5;

  bool IsIn(States states) const;
  bool CameFrom(States states) const;
  void Go(States from, PlaySceneState* to);
  /// Opens a screen of the games platform, or has `retry` called after the sign-in.
  void OpenSocialScreen(void (PlaySceneController::*retry)(), void (*open)());
  /// Goes to the menu past a reward that cannot be claimed now, which the router would only offer again.
  void PutOffRewards();
  void PressBack();
  void ChannelCreated(bool created);
  /// Rebuilds the runner under a shield, for a run that goes on.
  void Revive();
  void ListenToMissions();
  void StopListeningToMissions();
  /// Says that a reward cannot be had now; its button takes `next`.
  void ShowUnavailable(void (PlaySceneController::*next)());
  /// Once in each visit of the scene, as soon as no other dialog is up, until the player has read it.
  void TellOfLostAccount();

  // Moving the panels (play_scene_slides.cpp). One that the scene lacks is skipped, and a move replaces the one before.
  void RecordPositions();
  void HideEverything();
  /// These three take seconds.
  engine::Tween SlideTo(const Panel& panel, engine::Vec2 position, float duration, engine::Ease ease, float delay);
  engine::Tween SlideIn(const Panel& panel, float duration, engine::Ease ease, float delay = 0);
  /// Deactivates the panel afterwards.
  engine::Tween SlideOut(const Panel& panel, float duration, engine::Ease ease, float delay = 0);
  /// `wait` is in seconds, and is added to each delay.
  void SlideIn(std::span<const Slide> slides, float wait);
  void SlideOut(std::span<const Slide> slides);
  engine::Vec2 InPosition(const Panel& panel) const { return panel ? inPositions.at(panel.Get()) : engine::Vec2{}; }
  engine::Vec2 OutPosition(const Panel& panel) const { return panel ? outPositions.at(panel.Get()) : engine::Vec2{}; }
  void ShowShade(const Picture& shade);
  void FadeIn(const Picture& picture, float alpha, float duration);
  void FadeOut(const Picture& picture, float duration);
  void FadeIn(const Group& group, float duration);
  void FadeOut(const Group& group, float duration);
  /// Also calls off a deactivation that is on its way.
  void Activate(engine::SceneObject& object);
  void DeactivateSoon(engine::SceneObject& object);
  engine::Routine Deactivate(engine::Ref<engine::SceneObject> object);

  float FirstShowDelay() const;
  void ShowCallToAction(const Panel& slot, float delay);
  void HideCallToAction(const Panel& slot, float delay, void (PlaySceneController::*reopen)(bool, float));
  void ShowMenuContent(float delay);
  void HideMenuContent();
  void ShowBox(const Panel& box, float delay, bool tutorialDone);
  void HideBox(const Panel& box, float shadeTime);
  /// An ad offer stands in place at once; `start` and `stop` are its controller's own show and hide.
  template <class Offer>
  void ShowAdOffer(const Panel& offer, void (Offer::*start)());
  template <class Offer>
  void HideAdOffer(const Panel& offer, void (Offer::*stop)());
  /// 3, 2, 1, in real time.
  engine::Tween Countdown();
  engine::Routine PlayShutter(float wait);

  engine::Ref<engine::SceneObject> character;
  /// Seconds; the menus' slides take fractions of them.
  float introTime = 1, outroTime = 1;
  SoundClips endClips;
  SoundClip shutterClip, countdownClip, countdownGoClip;
  /// In the first menu after a run that set a new best score.
  SoundClip highScoreClip;
  bool recordCheered = false;
  /// A mission announced in a run, and the menus' rows coming in and going out.
  SoundClip announceClip, slideInClip, slideOutClip;
  engine::MixerGroup endClipsOutput, shutterClipOutput;

  engine::Ref<PlayerCharacterController> characterController;
  engine::Ref<engine::Renderer> characterRenderer;
  engine::Ref<CallToActionManager> callsToActionManager;
  engine::Ref<CoinCounter> coinsCounter;
  engine::Ref<DailyMissionUIController> dailyMissionUIController;
  engine::Ref<CharacterMissionUIController> characterMissionUIController;
  engine::Ref<PolaroidController> polaroidController;
  engine::Ref<CoinBoxController> coinBoxController;
  engine::Ref<MysteryBoxController> mysteryBoxController;
  engine::Ref<engine::Text> countdownText;
  engine::Ref<ChestController> chestController;
  engine::Ref<engine::Camera> m_Cam;

  DefaultStateMachine<PlaySceneController, PlaySceneState> stateMachine{this};
  CoroutineQueue coroutinesQueue{MAX_ROUTINES,
                                 [this](engine::Routine routine) { return StartRoutine(std::move(routine)); }};
  std::map<const engine::RectTransform*, engine::Vec2> inPositions, outPositions;
  std::set<const engine::SceneObject*> leaving;
  /// What a show waits for the last big hide to clear the screen, in seconds.
  float hideTime = 0;
  bool clockShown = false;

  // Each of these comes once in a run.
  bool adrenalineShotOffered = false;
  bool chestOffered = false;
  bool interstitialAdSeen = false;
  bool respawnVoteDone = false;

  bool rewardsPutOff = false;
  bool pause = false;
  bool canChangePause = true;
  engine::Tween resumeCountdown;
  bool showingNetworkConnectivityError = false;
  bool lostAccountToTell = false;
};

}  // namespace TarvelonRunner
