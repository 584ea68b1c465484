/*
 * Turns an action name from a prompt record into an object and carries out what a tap on that
 * prompt does. Most actions are one step: they hand over to the current PlayFlow, or change the
 * session or player directly. CTATryCharacter alone runs over several callbacks: a video, then a
 * request for the character, then the unlock. It moves between these stages by swapping its
 * listeners, and raises OnActionCompleted when it ends, whether or not the character was obtained.
 */
#include "meta/prompts/cta_actions.h"

#include "engine/core/log.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/play_flow.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/prompts/named_classes.h"
#include "online/backend.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

/// Prompts are only tapped in the play scene; elsewhere an action does nothing.
template <class Step>
void OnPlayScene(Step step) {
  if (PlayFlow* scene = PlayFlow::Current()) step(*scene);
}

void ShowOnRunner(int handlerHash) {
  Tarvelon::Session()->characterController->Initialize(Tarvelon::Game()->Characters().at(handlerHash));
}

void SwitchCharacter(int handlerHash) {
  // A character on trial is shown, but not saved as the chosen one.
  Tarvelon::Player()->SetCurrentCharacter(handlerHash, handlerHash != Tarvelon::Player()->DemoCharacterHandlerHash());
  ShowOnRunner(handlerHash);
  // The mission texts follow the current character, so they are refreshed after the switch and
  // before the scene looks at the slots. The actions that come here raise no completion of their
  // own, so the scene is asked directly to replace the used prompt.
  Tarvelon::Session()->RefreshCharacterMissionsCtaTexts();
  OnPlayScene([](PlayFlow& scene) {
    scene.CheckCallToActionUsed();
    scene.ReloadCharacterMissionAssets();
  });
}

}  // namespace

std::unique_ptr<CTAAction> CTAAction::Create(std::string_view name) {
  // An action class must be in this list to be created from a record's name. SetAction copes with
  // both a null result and an exception.
  return MakeNamed<CTAAction, CTANone, CTALogin, CTAShareHashtag, CTAShareHighscore, CTAShareKilled,
                   CTADailyMissionCompleted, CTAShareTweet, CTADailyMissionProgress, CTACoinBox, CTAMysteryBox,
                   CTAVideo, CTAPlayGod, CTAShareDeath, CTARate, CTASatanin, CTAUseHisHerCharacter, CTATryCharacter>(
      name);
}

void CTADailyMissionCompleted::Activate() {
  engine::LogWarning("CTADailyMissionCompleted not implemented");
}

void CTAShareTweet::Activate() {
  engine::LogWarning("CTAShareTweet not implemented");
}

void CTADailyMissionProgress::Activate() {
  OnPlayScene([](PlayFlow& scene) { scene.GoToDailyMissionPopUp(); });
}

void CTACoinBox::Activate() {
  OnPlayScene([](PlayFlow& scene) { scene.GoToCoinBox(); });
}

void CTAMysteryBox::Activate() {
  OnPlayScene([](PlayFlow& scene) { scene.GoToMysteryBox(); });
}

void CTAVideo::Activate() {
  OnPlayScene([](PlayFlow& scene) { scene.GoToRewardedAd(); });
}

void CTAPlayGod::Activate() {
  OnPlayScene([](PlayFlow& scene) { scene.ButtonClick_God(); });
}

void CTAShareDeath::Activate() {
  // Set before the scene is called, so that it already holds during whatever that call does.
  Tarvelon::Session()->mustGiveShareReward = true;
  OnPlayScene([](PlayFlow& scene) { scene.GoToShareDeath(); });
}

void CTARate::Activate() {
  Tarvelon::Session()->mustGiveRateReward = true;
  Tarvelon::Backend()->RateGame();
  // The game counts as rated from the tap on, whatever the player then does in the store. The
  // store is opened last, when both marks are already set.
  Tarvelon::Player()->SetGameRated(true);
  Tarvelon::Backend()->OpenStore();
}

void CTASatanin::Activate() {
  constexpr int SATANIN = engine::Hash("satanin");
  // While the character is locked, the tap has no effect.
  if (Tarvelon::Player()->IsCharacterUnlocked(SATANIN)) SwitchCharacter(SATANIN);
}

void CTAUseHisHerCharacter::Activate() {
  // The other slot's prompt may have switched the character since this one was chosen.
  const Session& session = *Tarvelon::Session();
  if (session.ThereIsUnfinishedMissionCharacter()) SwitchCharacter(session.UnfinishedMissionCharacterHandlerHash());
}

void CTATryCharacter::Activate() {
  // Subscribe first: a video that is not loaded fails inside the call.
  Backend& backend = *Tarvelon::Backend();
  // The listeners are bound to this object, so it has to live until Unsubscribe. The controller's
  // `lastActivated` sees to that if the slot gets another action meanwhile.
  backend.seenDemoCharacterVideoListeners.Add(this, &CTATryCharacter::Seen);
  backend.closedDemoCharacterVideoListeners.Add(this, &CTATryCharacter::Closed);
  backend.failedDemoCharacterVideoListeners.Add(this, &CTATryCharacter::Failed);
  backend.ShowDemoCharacterVideoAd();
}

void CTATryCharacter::Seen() {
  // Drops the video's listeners before the request starts. Otherwise the closing of a video that
  // was seen would run Closed and end the flow before the character arrives.
  Unsubscribe();
  // Whatever character is unlocked while the request is out is taken as the trial's.
  Tarvelon::Player()->unlockedCharacterListeners.Add(this, &CTATryCharacter::CharacterUnlocked);
  Tarvelon::Backend()->failedDemoListeners.Add(this, &CTATryCharacter::Failed);
  Tarvelon::Dialogs()->ShowGears();
  Tarvelon::Backend()->TryCharacter(Tarvelon::Session()->DemoCharacterHandlerHash());
}

void CTATryCharacter::CharacterUnlocked(int handlerHash) {
  Unsubscribe();
  Tarvelon::Dialogs()->HideGears();
  ShowOnRunner(handlerHash);
  // As in SwitchCharacter, false keeps a trial from being saved as the chosen character.
  Tarvelon::Player()->SetCurrentCharacter(handlerHash, false);
  OnPlayScene([](PlayFlow& scene) { scene.ReloadCharacterMissionAssets(); });
  // Raised last, because the manager answers by refreshing the prompts' values, which should
  // already reflect the new character.
  OnActionCompleted.Raise();
}

void CTATryCharacter::Closed() {
  // Reached only when the video closes before it counts as seen, since Seen removes this listener.
  // No character is requested.
  Unsubscribe();
  Tarvelon::Dialogs()->HideGears();
  OnActionCompleted.Raise();
}

void CTATryCharacter::Failed() {
  using enum I18NBundle::CaseType;
  // Serves both stages, a video that fails and a request that fails. Completion is raised here
  // too, so that the used prompt gives way to another.
  Unsubscribe();
  Tarvelon::Dialogs()->HideGears();
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->ShowError(texts.Get("temporaryUnavailable", FIRST_LETTER_UPPER),
                                 texts.Get("tryLater", ALL_UPPER), [] { Tarvelon::Dialogs()->CloseDialog(); });
  OnActionCompleted.Raise();
}

void CTATryCharacter::Unsubscribe() {
  Backend& backend = *Tarvelon::Backend();
  // Covers the listeners of both stages, so that each ending can call it without knowing how far
  // the flow got.
  for (auto* event : {&backend.seenDemoCharacterVideoListeners, &backend.closedDemoCharacterVideoListeners,
                      &backend.failedDemoCharacterVideoListeners, &backend.failedDemoListeners}) {
    event->RemoveAll(this);
  }
  Tarvelon::Player()->unlockedCharacterListeners.RemoveAll(this);
}

}  // namespace TarvelonRunner
