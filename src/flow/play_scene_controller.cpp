/*
 * Runs the play scene: it finds the scene's components, listens to missions and the network, and
 * answers the back key, pausing and the move to the background. OnStart fills the component
 * references, which Intro and the later methods rely on; Intro then resets the screen and goes to
 * the main menu. From there OnFrame drives the state machine, and the methods ask IsIn which state
 * holds before they act. Pausing rests on two shared flags: `pause` tells whether the run is held,
 * and `canChangePause` whether Pause may act at all. Network errors and the notice of a lost
 * account keep a flag each, so that they are not shown over and over.
 */
#include "flow/play_scene_controller.h"

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/scenes.h"
#include "foundation/settings/game.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "foundation/time/time_manager.h"
#include "meta/album/diorama_controller.h"
#include "meta/boxes/coin_box_controller.h"
#include "meta/boxes/mystery_box_controller.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/daily/daily_mission_ui_controller.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/hud/counters.h"
#include "meta/hud/pause_button_controller.h"
#include "meta/missions/character_mission_ui_controller.h"
#include "meta/missions/characters_missions_managers.h"
#include "meta/photo/polaroid_controller.h"
#include "meta/photo/share_view_controller.h"
#include "meta/prompts/call_to_action_manager.h"
#include "meta/settings/languages_selector_controller.h"
#include "meta/settings/rate_prompt_manager.h"
#include "meta/settings/settings_view_controller.h"
#include "meta/widgets/exit_game_button.h"
#include "online/backend.h"
#include "platform/services/secret_ids.h"
#include "platform/stored_settings.h"
#include "runner/player/player_character_controller.h"
#include "world/collectibles/chest_controller.h"

namespace TarvelonRunner {
namespace {

using Case = I18NBundle::CaseType;

constexpr float PAUSE_TRANSITION = 0.2f;  // seconds

}  // namespace

// Null when there is no scene manager yet, or when the current scene's controller is of another
// type, so callers have to check.
PlaySceneController* PlaySceneController::Current() {
  return Tarvelon::Scenes() ? dynamic_cast<PlaySceneController*>(Tarvelon::Scenes()->CurrentController()) : nullptr;
}

void PlaySceneController::Describe(engine::Fields& fields) {
  fields.Require("callsToActionManager", callsToActionManager);
  fields.Require("character", character);
  fields.Require("introTime", introTime);
  fields.Require("outroTime", outroTime);
  fields.Add("endClips", endClips);
  fields.Add("endClipsOutput", endClipsOutput);
  fields.Add("shutterClip", shutterClip);
  fields.Add("shutterClipOutput", shutterClipOutput);
  fields.Add("countdownClip", countdownClip);
  fields.Add("countdownGoClip", countdownGoClip);
  fields.Add("highScoreClip", highScoreClip);
  fields.Add("announceClip", announceClip);
  fields.Add("slideInClip", slideInClip);
  fields.Add("slideOutClip", slideOutClip);
  DescribePanels(fields);

  using Self = PlaySceneController;
  // Pairs each name with the method that it runs. An operation added here needs no parameters and
  // no result, as the table's type demands.
  static constexpr std::pair<std::string_view, void (Self::*)()> OPERATIONS[] = {
      {"GoToMainMenu", &Self::GoToMainMenu},
      {"GoBack", &Self::GoBack},
      {"GoToShareDeath", &Self::GoToShareDeath},
      {"GoToSettings", &Self::GoToSettings},
      {"GoToCharacterSelector", &Self::GoToCharacterSelector},
      {"GoToHallOfFame", &Self::GoToHallOfFame},
      {"GoToLeaderboard", &Self::GoToLeaderboard},
      {"GoToDailyMissionPopUp", &Self::GoToDailyMissionPopUp},
      {"GoToCoinBoxDailyMission", &Self::GoToCoinBoxDailyMission},
      {"GoToKillsBox", &Self::GoToKillsBox},
      {"GoToGameplay", &Self::GoToGameplay},
      {"GoToDead", &Self::GoToDead},
      {"GoToAdrenalineShotAd", &Self::GoToAdrenalineShotAd},
      {"GoToChestAd", &Self::GoToChestAd},
      {"GoToChestOpen", &Self::GoToChestOpen},
      {"StopRespawnVote", &Self::StopRespawnVote},
      {"Pause", &Self::Pause},
      {"GiveUp", &Self::GiveUp},
      {"ButtonClick_Runner", &Self::ButtonClick_Runner},
      {"ButtonClick_Challenge", &Self::ButtonClick_Challenge},
      {"ButtonClick_God", &Self::ButtonClick_God},
      {"ButtonClick_FindChannel", &Self::ButtonClick_FindChannel},
      {"MakeCharacterDance", &Self::MakeCharacterDance},
      {"ShowCriticalVignette", &Self::ShowCriticalVignette},
      {"HideCriticalVignette", &Self::HideCriticalVignette},
      {"HideLogo", &Self::HideLogo},
      {"ShowGameModeHeader", &Self::ShowGameModeHeader},
      {"ShowCredits", &Self::ShowCredits},
      {"HideCredits", &Self::HideCredits},
      {"HideTutorial", &Self::HideTutorial},
      {"ShowCharacterMissionPopUp", &Self::ShowCharacterMissionPopUp},
      {"HideCharacterMissionPopUp", &Self::HideCharacterMissionPopUp},
  };
  for (const auto& [name, operation] : OPERATIONS) fields.Operation(name, this, operation);
  fields.Operation("ShowTutorial", this, &Self::ShowTutorial);
}

void PlaySceneController::OnEnable() {
  Tarvelon::Backend()->networkConnectiviyListeners.Add(this, &PlaySceneController::NetworkConnectivityChanged);
}

void PlaySceneController::OnDisable() {
  // The backend may be gone by the time the scene is disabled, and then there is no list left to
  // leave.
  if (!Tarvelon::Backend()) return;
  Tarvelon::Backend()->networkConnectiviyListeners.Remove(this, &PlaySceneController::NetworkConnectivityChanged);
}

void PlaySceneController::OnStart() {
  Tarvelon::SoundEmitter()->FreeAllSounds();
  // The transform itself is handed over, not a position, so that the listener moves with the
  // character.
  Tarvelon::SoundEmitter()->listenerTransform = &character->GetTransform();

  characterController = &character->Require<PlayerCharacterController>();
  characterRenderer = &character->Require<engine::Renderer>();
  coinsCounter = &coinsContainer->Object().Require<CoinCounter>();
  polaroidController = &menu_main_polaroid->Object().Require<PolaroidController>();
  coinBoxController = &menu_coin_box->Object().Require<CoinBoxController>();
  mysteryBoxController = &menu_mystery_box->Object().Require<MysteryBoxController>();
  countdownText = &gameplay_countdown->Object().Require<engine::Text>();
  chestController = &gameplay_chest->Object().Require<ChestController>();
  dailyMissionUIController = &menu_dailyMissionPopUp->Object().Require<DailyMissionUIController>();
  characterMissionUIController = &gameplay_characterMissionCounter->Object().Require<CharacterMissionUIController>();

  // Has to follow the lookups above, since it registers the two mission UI controllers themselves
  // as listeners.
  ListenToMissions();
  Tarvelon::CharactersMissions()->Setup();
  characterMissionUIController->LoadAssets();
  RecordPositions();
  Tarvelon::Session()->characterController = characterController;
}

void PlaySceneController::ListenToMissions() {
  DailyMissionManager& daily = *Tarvelon::DailyMission();
  daily.missionAccomplishmentListeners.Add(this, &PlaySceneController::ShowDailyMissionCompleteAnoucement);
  daily.missionAccomplishmentListeners.Add(this, &PlaySceneController::HideDailyMissionGameplayCounter);
  // Registered under the UI controller, not under this one, so it also has to be removed by that
  // owner.
  daily.progressListeners.Add(dailyMissionUIController.Get(),
                              &DailyMissionUIController::SetDailyMissionGameplayCounter);
  CharactersMissionsManagers& missions = *Tarvelon::CharactersMissions();
  missions.completitionListeners.Add(this, &PlaySceneController::ShowCharacterMissionCompleteAnoucement);
  missions.progressListenters.Add(characterMissionUIController.Get(),
                                  &CharacterMissionUIController::SetCharacterMissionCounter);
}

// Undoes ListenToMissions. RemoveAll goes by owner, so one call drops both of this controller's
// accomplishment listeners, while the two UI controllers need calls of their own. A listener added
// there for a further owner needs its removal here.
void PlaySceneController::StopListeningToMissions() {
  Tarvelon::DailyMission()->missionAccomplishmentListeners.RemoveAll(this);
  Tarvelon::DailyMission()->progressListeners.RemoveAll(dailyMissionUIController.Get());
  Tarvelon::CharactersMissions()->completitionListeners.RemoveAll(this);
  Tarvelon::CharactersMissions()->progressListenters.RemoveAll(characterMissionUIController.Get());
}

void PlaySceneController::Intro() {
  HideEverything();
  RefreshCTAValues();
  callsToActionManager->SetCallToActions();
  Tarvelon::Session()->SetCurrentGameMode(Session::GameMode::RUNNER);
  GoToMainMenu();
  characterController->Initialize();
  menu_settings_languagesSection->Object().Require<LanguagesSelectorController>().CultureChanged(
      Tarvelon::I18N()->CultureInfoName());
  // Cleared before the check, because ShowNetworkConnectivityError returns at once while the flag
  // is set; one left over from before would swallow the error.
  showingNetworkConnectivityError = false;
  if (!Tarvelon::Backend()->IsConnected()) ShowNetworkConnectivityError();
  // Only asks for the check. OnFrame makes it once no dialog is shown and no run is on, so it does
  // not collide with a connection error raised just above.
  lostAccountToTell = true;
  // The scene counts as shown at once: its panels slide in on their own, and the menu takes taps while they do.
  introListeners.Raise();
}

void PlaySceneController::Outro() {
  // Nothing of the scene plays on its way out; the loading scene covers it from the first frame.
  outroListeners.Raise();
}

void PlaySceneController::OnFrame() {
  // Until the intro, the key belongs to the scene that covers this one.
  if (CurrentState() && engine::Use<engine::Input>().KeyPressed(engine::Key::Escape)) PressBack();
  stateMachine.Update();
  // TellOfLostAccount clears the flag, so the stored setting is looked up once for each intro and
  // not on every frame.
  if (lostAccountToTell && !Tarvelon::Dialogs()->DialogShown() && !Tarvelon::Session()->isRunning) TellOfLostAccount();
}

// Goes through what may be open in a fixed order and acts on the first match, so that one press
// closes one thing. A new panel belongs before the checks of the state, or the press would leave
// the screen beneath it instead.
void PlaySceneController::PressBack() {
  // A claim is waiting for the server, its reward for a tap, or its error for the button that leads on.
  if (IsIn({REWARDED_AD, COIN_BOX, COIN_BOX_DAILY_MISSION, REWARDED_AD_COIN_BOX, SHARE_COIN_BOX, RATE_COIN_BOX,
            MYSTERY_BOX, CHEST, KILLS_BOX})) {
    return;
  }
  if (Tarvelon::Dialogs()->DialogShown()) {
    Tarvelon::Dialogs()->CloseDialog();
    // A panel over the screen goes before the screen, as its own button would close it.
  } else if (auto* album = engine::Use<engine::World>().FindComponent<DioramaController>()) {
    album->Close();
  } else if (shareViewController->IsOpen()) {
    shareViewController->Close();
  } else if (auto* rate = engine::Use<engine::World>().FindComponent<RatePromptManager>(); rate && rate->IsShown()) {
    rate->Later();
  } else if (IsIn({MAIN_MENU}) || (IsIn({RUNNING}) && pause)) {
    // In a paused run the key asks to quit; it does not resume. So the first press in a run pauses
    // and the second one asks.
    ExitGameButton::AskToQuit();
  } else if (IsIn({RUNNING})) {
    // During the countdown to resume, `pause` is already false but Pause refuses to act, so the
    // key does nothing then.
    Pause();
  } else {
    GoToMainMenu();
  }
}

void PlaySceneController::OnBackground(bool inBackground) {
  // Before the intro there is no state, and nothing here to pause or to refresh.
  if (!CurrentState()) return;
  if (inBackground) {
    callsToActionManager->MenuAway();
    if (pause || !IsIn({RUNNING})) return;
    // A countdown must not start the run again behind the player's back.
    resumeCountdown.Kill();
    gameplay_countdown->Object().SetActive(false);
    // The countdown would have set this at its end, but it has just been killed. Pause returns at
    // once while the flag is false, so it has to be set before the call.
    canChangePause = true;
    Pause();
    return;
  }
  // From here on the game has come back to the front. A run paused on the way out stays paused
  // until the player resumes it.
  CheckCallToActionUsed();
  if (Tarvelon::Backend()->IsSocialSignedIn()) Tarvelon::Backend()->SignInToSocial();
  // Once a run has begun the reward waits, as claiming it would drop the run's result.
  if (Tarvelon::Session()->mustGiveRateReward && menu->IsActive()) GoToRateCoinBox();
}

// Serves both ways. The first call sets `pause` and leaves `canChangePause` true, so that the next
// may resume. That one sets both to false, and further calls do nothing until the countdown ends
// and sets `canChangePause` again.
void PlaySceneController::Pause() {
  if (!canChangePause || !IsIn({RUNNING})) return;
  pause = !pause;
  canChangePause = pause;
  engine::Button& button = gameplay_pause->Object().Require<engine::Button>();
  // The button works while paused, to resume, and is off during the countdown; the countdown's end
  // turns it on again.
  button.interactable = pause;
  gameplay_MenuButton->SetActive(pause);
  if (pause) {
    Tarvelon::Chronos()->SlowTime(0, PAUSE_TRANSITION, Object());
    gameplay_pause->ShowPlay();
    return;
  }
  gameplay_pause->ShowPause();
  // The slowdown is lifted only when the countdown completes, so the run stays held while the
  // numbers show. The tween is kept for OnBackground to kill. The callback holds the button by
  // reference, so the button has to outlast the countdown.
  resumeCountdown = Countdown().OnComplete([this, &button] {
    Tarvelon::Chronos()->StopSlowTime(PAUSE_TRANSITION, Object());
    button.interactable = canChangePause = true;
  });
}

void PlaySceneController::GiveUp() {
  // Works only from a paused run; a call at another time changes nothing.
  if (!pause || !IsIn({RUNNING})) return;
  // Who leaves is not asked to come back.
  adrenalineShotOffered = respawnVoteDone = true;
  // A runner that has not set off yet cannot die.
  characterController->StartRun();
  characterController->Kill();
  // Kill may itself have led out of the running state. The check keeps the end of the run from
  // being entered a second time.
  if (IsIn({RUNNING})) GoToDead();
}

void PlaySceneController::Revive() {
  const Player& player = *Tarvelon::Player();
  // A player who is trying a character comes back as that one, found by its hash, and not as the
  // character they have chosen.
  characterController->Initialize(player.IsTryingACharacter()
                                      ? Tarvelon::Game()->Characters().at(player.DemoCharacterHandlerHash())
                                      : player.CurrentCharacter());
  // Comes after Initialize, so that setting up the runner cannot undo it.
  characterController->Immune(true);
}

void PlaySceneController::MakeCharacterDance() {
  characterController->Dance();
}

// Looks the main camera up on first use and keeps it. The result is dereferenced without a check,
// so a main camera has to exist by the first call.
engine::Camera& PlaySceneController::cam() {
  if (!m_Cam) m_Cam = engine::Camera::Main();
  return *m_Cam;
}

void PlaySceneController::RefreshCTAValues() {
  Session& session = *Tarvelon::Session();
  session.RefreshLockedCharactersLists();
  RefreshDailyMissionValues();
  session.RefreshCharacterMissionsCtaTexts();
  session.RefreshRandomLockedCharacter();
  session.RefreshRandomTryCharacter();
  session.RefreshRemainingTimeForReward();
  session.RefreshCoinsNeededToMysteryBox();
  session.RefreshShareHashtag();
}

void PlaySceneController::RefreshDailyMissionValues() {
  // The session's mission is renewed first, so that the panel is not filled from the one before.
  Tarvelon::Session()->RefreshCurrentDailyMission();
  dailyMissionUIController->SetValues();
}

bool PlaySceneController::RefreshDailyMissionTime() {
  // For a completed mission this is false and the panel is left alone; otherwise the answer is
  // that of RefreshTime.
  return !Tarvelon::Player()->CurrentDailyMission().Completed() && dailyMissionUIController->RefreshTime();
}

void PlaySceneController::NetworkConnectivityChanged(bool isConnected) {
  isConnected ? HideNetworkConnectivityError() : ShowNetworkConnectivityError();
}

void PlaySceneController::ShowNetworkConnectivityError() {
  // Repeated reports of a lost network leave the first alert or dialog as it is.
  if (std::exchange(showingNetworkConnectivityError, true)) return;
  // A run gets a small alert among its own panels, and other screens get a dialog.
  if (Tarvelon::Session()->isRunning) {
    gameplay_connectivityAlert->SetActive(true);
    return;
  }
  // The button does nothing: the dialog goes when the network is back.
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->ShowConnectionError(texts.Get("connectionError", Case::FIRST_LETTER_UPPER),
                                           texts.Get("tryAgain", Case::ALL_UPPER), [] {});
}

void PlaySceneController::HideNetworkConnectivityError() {
  if (!std::exchange(showingNetworkConnectivityError, false)) return;
  // Goes by what is showing and not by `isRunning`, since the run may have begun or ended after
  // the error appeared.
  if (gameplay_connectivityAlert->IsActiveSelf()) {
    gameplay_connectivityAlert->SetActive(false);
  } else {
    Tarvelon::Dialogs()->CloseDialog();
  }
}

// Tells the player that something is unavailable for now; `next` is the method that runs once they
// have tapped the button, such as GoToMainMenu.
void PlaySceneController::ShowUnavailable(void (PlaySceneController::*next)()) {
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  std::string buttonText = texts.Get("tryLater", Case::ALL_UPPER);
  // The dialog does not belong to this scene and may outlast it, hence the Ref: with the
  // controller gone, the button just closes the dialog.
  auto buttonAction = [self = engine::Ref(this), next] {
    // Closed before `next` runs, as that may open a dialog of its own, which a later call would
    // close instead.
    Tarvelon::Dialogs()->CloseDialog();
    if (self) (*self.*next)();
  };
  Tarvelon::Dialogs()->ShowError(texts.Get("temporaryUnavailable", Case::FIRST_LETTER_UPPER), std::move(buttonText),
                                 buttonAction);
}

void PlaySceneController::TellOfLostAccount() {
  // Cleared before the setting is read, so that OnFrame stops asking even when there is nothing to
  // tell.
  lostAccountToTell = false;
  auto& settings = engine::Use<platform::StoredSettings>();
  if (settings.GetInt(platform::ACCOUNT_LOST_NOTICE_KEY) == 0) return;
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->ShowError(texts.Get("accountLost", Case::FIRST_LETTER_UPPER), texts.Get("ok", Case::ALL_UPPER),
                                 [] {
                                   // The notice is deleted by the button and not when it is shown.
                                   // If the game ends before the tap, the setting remains and the
                                   // next intro tells of it again. The callback captures nothing,
                                   // so it does not depend on this controller.
                                   engine::Use<platform::StoredSettings>().Delete(platform::ACCOUNT_LOST_NOTICE_KEY);
                                   Tarvelon::Dialogs()->CloseDialog();
                                 });
}

}  // namespace TarvelonRunner
