/*
 * Runs two things side by side and lets the next scene in when both are over: a minimum showing
 * time, counted frame by frame, and a chain that leads from the loaded asset bundles, through a
 * possible warning, to the back end. The chain goes on through listeners and dialog buttons, and
 * its result is the `connected` flag. The outcome is not pushed to anyone; `IsReady` and `IsDone`
 * work it out when asked.
 */
#include "foundation/scenes/splash_scene_controller.h"

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/missions/character_mission_assets_manager.h"
#include "online/backend.h"
#include "platform/device.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

using engine::Use;
using enum I18NBundle::CaseType;

constexpr const char* SYSTEM_WARNING_SETTING = "showSystemWarning";
// A device needs more than these.
constexpr int WEAK_GRAPHICS_MEMORY_MB = 280;
constexpr int WEAK_SYSTEM_MEMORY_MB = 960;

constexpr float FADE_IN_TIME = 0.3f;
/// The part of the outro in which the picture, the text and the gears leave, ahead of the backdrop.
constexpr float FOREGROUND_OUTRO_PART = 0.7f;

bool IsWeak(const platform::Device& device) {
  // One shortfall is enough. The limits themselves count as weak: 280 MB of graphics memory fails,
  // while 281 MB passes if the graphics are multi-threaded and system memory is at least 961 MB.
  return device.graphicsMemoryMb <= WEAK_GRAPHICS_MEMORY_MB || !device.graphicsMultiThreaded ||
         device.systemMemoryMb <= WEAK_SYSTEM_MEMORY_MB;
}

}  // namespace

void SplashSceneController::Describe(engine::Fields& fields) {
  fields.Require("introTime", introTime);
  fields.Require("outroTime", outroTime);
  fields.Require("minTime", minTime);
  fields.Require("loadingTime", loadingTime);
  fields.Require("imageTime", imageTime);
  fields.Require("canvasGroup", canvasGroup);
  fields.Require("loadingText", loadingText);
  fields.Require("gearsCanvasGroup", gearsCanvasGroup);
  fields.Require("imageCanvasGroup", imageCanvasGroup);
}

void SplashSceneController::OnCreate() {
  // Everything starts invisible, since the intro and `StartComputation` fade it in.
  canvasGroup->alpha = gearsCanvasGroup->alpha = imageCanvasGroup->alpha = 0;
  loadingText->color.a = 0;
}

void SplashSceneController::OnEnable() {
  Tarvelon::AssetBundlesLoader()->bundlesLoadedListeners.Add(this, &SplashSceneController::StartComputation);
  Tarvelon::Backend()->successfulPlayFabConnectionListeners.Add(this, &SplashSceneController::SuccessfulConection);
  Tarvelon::Backend()->failedPlayFabConnectionListeners.Add(this, &SplashSceneController::FailedConection);
}

void SplashSceneController::OnDisable() {
  // When the app ends, the managers may have gone first.
  if (const auto loader = Tarvelon::AssetBundlesLoader()) loader->bundlesLoadedListeners.RemoveAll(this);
  if (const auto backend = Tarvelon::Backend()) {
    backend->successfulPlayFabConnectionListeners.RemoveAll(this);
    backend->failedPlayFabConnectionListeners.RemoveAll(this);
  }
}

void SplashSceneController::OnStart() {
  // The bundles may have loaded before the listener was added, and that event would then be
  // missed.
  if (Tarvelon::AssetBundlesLoader()->BundlesLoaded()) StartComputation();
}

void SplashSceneController::OnFrame() {
  if (timesUp) return;
  showingTime += engine::Time().DeltaTime();
  // The time has to be exceeded: with a `minTime` of 2 and frames of 0.5 seconds, the fourth frame
  // reaches 2 and the fifth sets the flag.
  timesUp = showingTime > minTime;
}

void SplashSceneController::StartComputation() {
  // Both `OnStart` and the bundles' event can lead here. `exchange` returns the old value, so only
  // the first call goes on.
  if (std::exchange(computationStarted, true)) return;
  // A setting that was never stored reads as 1, so the warning appears until the player turns it
  // off.
  const bool warns = Use<platform::StoredSettings>().GetInt(SYSTEM_WARNING_SETTING, 1) > 0;
  if (warns && IsWeak(Use<platform::Device>())) {
    WarnOfWeakDevice();
  } else {
    Connect();
  }
  // The text appears on either path, even while the warning waits for an answer.
  TweenAlpha(*loadingText, 1, FADE_IN_TIME);
}

void SplashSceneController::WarnOfWeakDevice() {
  // The buttons call this after the method has returned, so it holds a reference of its own to the
  // controller.
  const auto goOn = [self = engine::Ref(this)] {
    // Closed before connecting, or it could close the dialog of a connection that fails at once.
    Tarvelon::Dialogs()->CloseDialog();
    self->Connect();
  };
  // Stores the choice and then does the same as the plain button.
  const auto goOnForGood = [goOn] {
    Use<platform::StoredSettings>().SetInt(SYSTEM_WARNING_SETTING, 0);
    goOn();
  };
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  Tarvelon::Dialogs()->ShowError(texts.Get("systemWarningText"), texts.Get("ok"), goOn, texts.Get("dontShowAgain"),
                                 goOnForGood);
}

void SplashSceneController::Connect() {
  Tarvelon::AssetBundlesLoader()->bundlesLoadedListeners.Remove(this, &SplashSceneController::StartComputation);
  // The answer comes through the listeners added in `OnEnable`, which lead to `connected` or to
  // the retry dialog.
  Tarvelon::Backend()->Initialize();
}

void SplashSceneController::FailedConection() {
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  const auto retry = [] {
    // Closed first: a connection that fails inside the call shows the dialog again, and it has to stay.
    Tarvelon::Dialogs()->CloseDialog();
    // Goes to the back end directly, as the bundles' listener was already removed by the first
    // `Connect`.
    Tarvelon::Backend()->Initialize();
  };
  Tarvelon::Dialogs()->ShowConnectionError(texts.Get("connectionError", FIRST_LETTER_UPPER),
                                           texts.Get("tryAgain", ALL_UPPER), retry);
}

bool SplashSceneController::IsReady() {
  // Lets the next scene start loading while this one is still on show; `IsDone` adds the minimum
  // time before the switch.
  return connected && Tarvelon::CharacterMissionAssetManager()->Ready();
}

void SplashSceneController::Intro() {
  Tarvelon::Audio()->SetSnapshot(AudioSnapshots::MENU_SNAPSHOT);
  // Only the backdrop's fade ends the intro. The gears and the picture follow their own delays and
  // may still be on their way in when the event is raised.
  TweenAlpha(*canvasGroup, 1, introTime).OnComplete([this] { introListeners.Raise(); });
  TweenAlpha(*gearsCanvasGroup, 1, FADE_IN_TIME).SetDelay(loadingTime);
  TweenAlpha(*imageCanvasGroup, 1, FADE_IN_TIME).SetDelay(imageTime);
}

void SplashSceneController::Outro() {
  Use<engine::Assets>().UnloadUnused();
  // With an `outroTime` of 1 second the foreground is gone after 0.7, and the backdrop, which ends
  // the outro, after the full second.
  const float foregroundTime = FOREGROUND_OUTRO_PART * outroTime;
  TweenAlpha(*loadingText, 0, foregroundTime);
  TweenAlpha(*gearsCanvasGroup, 0, foregroundTime);
  TweenAlpha(*imageCanvasGroup, 0, foregroundTime);
  TweenAlpha(*canvasGroup, 0, outroTime).OnComplete([this] { outroListeners.Raise(); });
}

}  // namespace TarvelonRunner
