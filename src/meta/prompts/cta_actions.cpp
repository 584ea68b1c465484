#include "meta/prompts/cta_actions.h"

#include <map>

#include "engine/core/log.h"
#include "flow/play_scene_controller.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "online/backend.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

/// An action that is over with one call on the play scene.
class ImmediateAction : public CTAAction {
 public:
  using Effect = void (*)(PlaySceneController&);
  explicit ImmediateAction(Effect effect) : effect(effect) {}

  void Activate() override {
    if (PlaySceneController* scene = PlaySceneController::Current()) effect(*scene);
  }

 private:
  Effect effect;
};

void ShowOnRunner(int handlerHash) {
  Tarvelon::Session()->characterController->Initialize(Tarvelon::Game()->Characters().at(handlerHash));
}

void SwitchCharacter(PlaySceneController& scene, int handlerHash) {
  // A character on trial is shown, but not saved as the chosen one.
  Tarvelon::Player()->SetCurrentCharacter(handlerHash, handlerHash != Tarvelon::Player()->DemoCharacterHandlerHash());
  ShowOnRunner(handlerHash);
  Tarvelon::Session()->RefreshCharacterMissionsCtaTexts();
  scene.CheckCallToActionUsed();
  scene.ReloadCharacterMissionAssets();
}

/// Lends a locked character for a while, in return for watching a video.
class CTATryCharacter : public CTAAction {
 public:
  void Activate() override {
    Backend& backend = *Tarvelon::Backend();
    backend.seenDemoCharacterVideoListeners.Add(this, &CTATryCharacter::Seen);
    backend.closedDemoCharacterVideoListeners.Add(this, &CTATryCharacter::Finish);
    backend.failedDemoCharacterVideoListeners.Add(this, &CTATryCharacter::Failed);
    backend.ShowDemoCharacterVideoAd();
  }

 private:
  void Seen() {
    Unsubscribe();
    Tarvelon::Player()->unlockedCharacterListeners.Add(this, &CTATryCharacter::CharacterUnlocked);
    Tarvelon::Backend()->failedDemoListeners.Add(this, &CTATryCharacter::Failed);
    Tarvelon::Dialogs()->ShowGears();
    Tarvelon::Backend()->TryCharacter(Tarvelon::Session()->DemoCharacterHandlerHash());
  }

  void CharacterUnlocked(int handlerHash) {
    ShowOnRunner(handlerHash);
    Tarvelon::Player()->SetCurrentCharacter(handlerHash, false);
    if (PlaySceneController* scene = PlaySceneController::Current()) scene->ReloadCharacterMissionAssets();
    Finish();
  }

  void Failed() {
    using enum I18NBundle::CaseType;
    const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
    Tarvelon::Dialogs()->ShowError(texts.Get("temporaryUnavailable", FIRST_LETTER_UPPER),
                                   texts.Get("tryLater", ALL_UPPER), [] { Tarvelon::Dialogs()->CloseDialog(); });
    Finish();
  }

  void Finish() {
    Unsubscribe();
    Tarvelon::Dialogs()->HideGears();
    OnActionCompleted.Raise();
  }

  void Unsubscribe() {
    Backend& backend = *Tarvelon::Backend();
    for (auto* event : {&backend.seenDemoCharacterVideoListeners, &backend.closedDemoCharacterVideoListeners,
                        &backend.failedDemoCharacterVideoListeners, &backend.failedDemoListeners}) {
      event->RemoveAll(this);
    }
    Tarvelon::Player()->unlockedCharacterListeners.RemoveAll(this);
  }
};

using Scene = PlaySceneController&;

void Nothing(Scene) {}

const std::map<std::string_view, ImmediateAction::Effect> IMMEDIATE_ACTIONS = {
    {"CTANone", Nothing},
    {"CTALogin", Nothing},
    {"CTAShareHashtag", Nothing},
    {"CTAShareHighscore", Nothing},
    {"CTAShareKilled", Nothing},
    {"CTADailyMissionCompleted", [](Scene) { engine::LogWarning("CTADailyMissionCompleted not implemented"); }},
    {"CTAShareTweet", [](Scene) { engine::LogWarning("CTAShareTweet not implemented"); }},
    {"CTADailyMissionProgress", [](Scene scene) { scene.GoToDailyMissionPopUp(); }},
    {"CTACoinBox", [](Scene scene) { scene.GoToCoinBox(); }},
    {"CTAMysteryBox", [](Scene scene) { scene.GoToMysteryBox(); }},
    {"CTAVideo", [](Scene scene) { scene.GoToRewardedAd(); }},
    {"CTAPlayGod", [](Scene scene) { scene.ButtonClick_God(); }},
    {"CTAShareDeath",
     [](Scene scene) {
       Tarvelon::Session()->mustGiveShareReward = true;
       scene.GoToShareDeath();
     }},
    {"CTASatanin",
     [](Scene scene) {
       constexpr int SATANIN = engine::Hash("satanin");
       if (Tarvelon::Player()->IsCharacterUnlocked(SATANIN)) SwitchCharacter(scene, SATANIN);
     }},
    {"CTAUseHisHerCharacter",
     [](Scene scene) {
       // The other slot's prompt may have switched the character since this one was chosen.
       const Session& session = *Tarvelon::Session();
       if (session.ThereIsUnfinishedMissionCharacter())
         SwitchCharacter(scene, session.UnfinishedMissionCharacterHandlerHash());
     }},
};

}  // namespace

std::unique_ptr<CTAAction> CTAAction::Create(std::string_view wanted) {
  const auto named = [](std::string_view name, std::unique_ptr<CTAAction> action) {
    action->name = name;
    return action;
  };
  if (wanted == "CTARate") return named("CTARate", std::make_unique<CTARate>());
  if (wanted == "CTATryCharacter") return named("CTATryCharacter", std::make_unique<CTATryCharacter>());
  const auto found = IMMEDIATE_ACTIONS.find(wanted);
  return found == IMMEDIATE_ACTIONS.end() ? nullptr
                                          : named(found->first, std::make_unique<ImmediateAction>(found->second));
}

void CTARate::Activate() {
  Tarvelon::Session()->mustGiveRateReward = true;
  Tarvelon::Backend()->RateGame();
  Tarvelon::Player()->SetGameRated(true);
  Tarvelon::Backend()->OpenStore();
}

}  // namespace TarvelonRunner
