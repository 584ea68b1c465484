#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "flow/play_scene_controller.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/daily/daily_mission_ui_controller.h"
#include "meta/missions/character_mission_ui_controller.h"
#include "meta/missions/characters_missions_managers.h"
#include "meta/prompts/call_to_action_controller.h"
#include "meta/prompts/call_to_action_manager.h"
#include "meta/selector/characters_selector_controller.h"
#include "meta/settings/settings_view_controller.h"
#include "meta/tutorial/tutorial_manager.h"
#include "online/backend.h"
#include "online/streaming/challenge_view_controller.h"
#include "online/streaming/twitch.h"
#include "runner/player/player_gameplay_status.h"

namespace TarvelonRunner {
namespace {

bool InChallenge() {
  return Tarvelon::Session()->CurrentGameMode() == Session::GameMode::CHALLENGE;
}

}  // namespace

/// A menu that a run can start from. Entering it forgets the last run.
class PlaySceneController::FrontMenuState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    controller = &owner;
    Tarvelon::Player()->unlockedCharacterListeners.Add(this, &FrontMenuState::CharacterUnlocked);
    Session& session = *Tarvelon::Session();
    session.EndRace();
    session.isChestCollected = false;
    session.instantiatedChunksNames.clear();
    owner.adrenalineShotOffered = owner.chestOffered = owner.interstitialAdSeen = false;
    BeforeShow(owner);
    owner.HideBackButton();
    Show(owner);
    if (Tarvelon::Backend()->IsSocialSignedIn()) Tarvelon::Backend()->SignInToSocial();
    owner.ShowDailyMissionClock();
  }

  void Update(PlaySceneController& owner) override {
    if (!owner.RefreshDailyMissionTime()) owner.HideDailyMissionClock();
  }

  void Exit(PlaySceneController& owner) override {
    Tarvelon::Player()->unlockedCharacterListeners.Remove(this, &FrontMenuState::CharacterUnlocked);
    // The state that is being entered is current already.
    if (!owner.IsIn({this})) {
      Hide(owner);
      owner.HideDailyMissionClock();
    }
    if (owner.IsIn({RUNNING})) {
      owner.HideMenu();
      owner.DestroyAllMenuRelated();
      owner.Object().Require<PlayerGameplayStatus>().Set();
    }
    Tarvelon::Tutorial()->Stop();
  }

 private:
  virtual void BeforeShow(PlaySceneController& /*owner*/) {}
  virtual void Show(PlaySceneController& owner) = 0;
  virtual void Hide(PlaySceneController& owner) = 0;

  void CharacterUnlocked(int /*characterHandlerHash*/) {
    if (controller) controller->ReloadCharacterMissionAssets();
  }

  engine::Ref<PlaySceneController> controller;
};

class PlaySceneController::MainMenuState : public FrontMenuState {
 public:
  void Enter(PlaySceneController& owner) override {
    engine::LogInfo("MainMenuState::Enter");
    owner.respawnVoteDone = false;
    FrontMenuState::Enter(owner);
    if (InChallenge()) owner.challengeViewController->Open();
  }

  void Exit(PlaySceneController& owner) override {
    FrontMenuState::Exit(owner);
    if (InChallenge()) owner.challengeViewController->Close();
  }

 private:
  // A slot used since its pick slides out, and comes back with a new prompt as the menu shows.
  void BeforeShow(PlaySceneController& owner) override { owner.CheckCallToActionUsed(); }
  void Show(PlaySceneController& owner) override { owner.ShowMainMenu(); }
  void Hide(PlaySceneController& owner) override { owner.HideMainMenu(); }
};

/// No transition leads here at present: the router stands in for the picker.
class PlaySceneController::GameModeSelectionState : public FrontMenuState {
 public:
  void Enter(PlaySceneController& owner) override {
    engine::LogInfo("GameModeSelectionState::Enter");
    Tarvelon::Session()->SetCurrentGameMode(Session::GameMode::NONE);
    FrontMenuState::Enter(owner);
    Twitch::StopStream();
  }

 private:
  void Show(PlaySceneController& owner) override {
    owner.HideGameModeHeader();
    owner.ShowGameModeSelection();
    owner.ShowLogo();
  }
  void Hide(PlaySceneController& owner) override { owner.HideGameMode(); }
};

class PlaySceneController::GodModeMenuState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    owner.ShowGodModeMenu();
    owner.ShowBackButton();
  }
  void Exit(PlaySceneController& owner) override { owner.HideGodModeMenu(); }
};

class PlaySceneController::CharacterSelectorState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    // A roster that changes while the selector is open is laid out anew, and shown again.
    Selector(owner).OnAssetsLoaded.Add(this, [&owner] {
      owner.ShowCharacterSelector();
      owner.ShowBackButton();
    });
    owner.Activate(owner.menu_characters_carousel->Object());
    owner.characterMissionUIController->UnloadAssets();
    owner.ShowCharacterSelector();
    owner.ShowBackButton();
  }

  void Exit(PlaySceneController& owner) override {
    Selector(owner).OnAssetsLoaded.RemoveAll(this);
    owner.HideCharacterSelector();
    Tarvelon::CharactersMissions()->Setup();
    owner.characterMissionUIController->LoadAssets();
    Tarvelon::Session()->RefreshCharacterMissionsCtaTexts();
    for (auto slot : {owner.callsToActionManager->callToActionUp, owner.callsToActionManager->callToActionDown}) {
      if (slot->Name() == CallToActionController::CHARACTER_MISSION_PROGRESS) slot->used = true;
    }
  }

 private:
  static CharactersSelectorController& Selector(PlaySceneController& owner) {
    return owner.menu_characters_carousel->Object().Require<CharactersSelectorController>();
  }
};

class PlaySceneController::SettingsMenuState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    owner.settingsViewController->Open();
    owner.ShowSettingsMenu();
    owner.ShowBackButton();
  }

  void Exit(PlaySceneController& owner) override {
    owner.HideSettingsMenu();
    owner.settingsViewController->Close();
    // The language may have changed.
    owner.dailyMissionUIController->SetValues();
  }
};

class PlaySceneController::DailyMissionState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    DailyMission& mission = Tarvelon::Player()->CurrentDailyMission();
    // First of all, so that the router does not send a mission that cannot be shown straight back here.
    mission.SetIsNew(false);
    if (mission.Claimed()) return owner.GoToGameModeSelection();
    owner.RefreshDailyMissionValues();
    if (HasExpired(owner)) return owner.GoToGameModeSelection();

    // After the refresh, whose looks show or hide the close button by the mission alone. As the scene's first screen
    // the popup keeps a button of its own, even when its reward waits to be claimed, since no screen lies behind it to
    // go back to.
    const bool first = !owner.stateMachine.PreviousState();
    owner.dailyMissionUIController->popupExit->Object().SetActive(first);
    first || mission.Completed() ? owner.HideBackButton() : owner.ShowBackButton();
    owner.ShowDailyMissionPopUp();
    owner.HideDailyMissionClock();
  }

  void Update(PlaySceneController& owner) override {
    if (HasExpired(owner)) owner.GoToGameModeSelection();
  }

  void Exit(PlaySceneController& owner) override { owner.HideDailyMissionPopUp(); }

 private:
  /// A completed mission can still be claimed after its deadline.
  static bool HasExpired(PlaySceneController& owner) {
    return !owner.RefreshDailyMissionTime() && !Tarvelon::Player()->CurrentDailyMission().Completed();
  }
};

using Flow = PlaySceneController;
Flow::PlaySceneState* const Flow::MAIN_MENU = PlaySceneState::Only<MainMenuState>("MAIN_MENU");
Flow::PlaySceneState* const Flow::GAME_MODE_SELECTION =
    PlaySceneState::Only<GameModeSelectionState>("GAME_MODE_SELECTION");
Flow::PlaySceneState* const Flow::GOD_MODE_MENU = PlaySceneState::Only<GodModeMenuState>("GOD_MODE_MENU");
Flow::PlaySceneState* const Flow::CHARACTER_SELECTOR =
    PlaySceneState::Only<CharacterSelectorState>("CHARACTER_SELECTOR");
Flow::PlaySceneState* const Flow::SETTINGS_MENU = PlaySceneState::Only<SettingsMenuState>("SETTINGS_MENU");
Flow::PlaySceneState* const Flow::DAILY_MISSION = PlaySceneState::Only<DailyMissionState>("DAILY_MISSION");

}  // namespace TarvelonRunner
