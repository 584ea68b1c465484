/*
 * Fades in a skeleton animation, then a loading indicator, and reports the scene as ready and done
 * only when both are in place. The end of the first animation leads to the indicator, whose fade
 * in turn sets `done` and raises `introListeners`.
 */
#include "foundation/scenes/preloader_scene_controller.h"

#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {
namespace {

constexpr float INDICATOR_IN_TIME = 0.3f;
constexpr float INDICATOR_OUT_TIME = 0.2f;

}  // namespace

void PreloaderSceneController::Describe(engine::Fields& fields) {
  fields.Require("introTime", introTime);
  fields.Require("outroTime", outroTime);
  fields.Require("loadingSkeleton", loadingSkeleton);
  fields.Require("loading", m_Loading);
}

void PreloaderSceneController::OnStart() {
  loadingSkeleton->State().endListeners.Add(this, &PreloaderSceneController::IntroAnimationEnded);
}

void PreloaderSceneController::Intro() {
  loadingSkeleton->color.a = 0;
  TweenAlpha(*loadingSkeleton, 1, introTime);
  loadingSkeleton->State().SetAnimation(0, "intro", false);
  // Queued behind "intro" on the same track, so it takes over when that has played once.
  loadingSkeleton->State().AddAnimation(0, "loop", true);
  Tarvelon::Audio()->SetSnapshot(AudioSnapshots::MENU_SNAPSHOT);
}

void PreloaderSceneController::IntroAnimationEnded(const engine::Animation&) {
  // Heard once only: a later animation end must not raise the intro event again.
  loadingSkeleton->State().endListeners.Remove(this, &PreloaderSceneController::IntroAnimationEnded);
  m_Loading->Object().SetActive(true);
  TweenAlpha(*m_Loading, 1, INDICATOR_IN_TIME).OnComplete([this] {
    // Set before the event, so that a listener that asks `IsReady` gets true.
    done = true;
    introListeners.Raise();
  });
}

void PreloaderSceneController::Outro() {
  engine::Use<engine::Assets>().UnloadUnused();
  // This fade alone ends the outro; the indicator's is not waited for.
  TweenAlpha(*loadingSkeleton, 0, outroTime).OnComplete([this] { outroListeners.Raise(); });
  if (m_Loading->Object().IsActive()) TweenAlpha(*m_Loading, 0, INDICATOR_OUT_TIME);
}

}  // namespace TarvelonRunner
