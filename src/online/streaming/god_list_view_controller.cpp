/*
 * Fills a panel with one cell per god and drives its show and hide animations. Names reach it in
 * two ways: Show asks the backend for its current list, and the backend's event brings a changed
 * one, which counts only during a run. Both end in RefreshUi, which rebuilds the cells and plays
 * the show animation, whose callback sets the countdown that OnFrame runs down.
 */
#include "online/streaming/god_list_view_controller.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "foundation/objects/animation_controller.h"
#include "foundation/scenes/play_flow.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "online/screens/cells.h"

namespace TarvelonRunner {
namespace {

constexpr float SHOW_TIME = 5;  // seconds of game time

bool IsRunInProgress() {
  const PlayFlow* play = PlayFlow::Current();
  return play && play->IsRunning();
}

}  // namespace

void GodCellView::Describe(engine::Fields& fields) {
  fields.Require("godNameLabel", godNameLabel);
}

void GodCellView::Initialize(const TrapBackend::UserData& userData) {
  godNameLabel->SetText(userData.displayName);
}

void GodListViewController::Describe(engine::Fields& fields) {
  fields.Require("godCellViewTemplateGo", godCellViewTemplateGo);
  fields.Require("godCellParentTransform", godCellParentTransform);
  fields.Require("viewAnimationController", viewAnimationController);
}

void GodListViewController::OnCreate() {
  Tarvelon::Backend()->GetThreatBackend()->GodListChanged.Add(this, &GodListViewController::OnGodListChanged);
}

void GodListViewController::OnFrame() {
  // Zero or less means that no countdown runs, so hide plays once, in the frame that crosses zero:
  // 0.01 left and a step of 0.02 give -0.01, and the next frame returns here.
  if (timeToHide <= 0) return;
  timeToHide -= engine::Time().DeltaTime();
  if (timeToHide <= 0) viewAnimationController->PlayAnimation("hide");
}

void GodListViewController::Show() {
  if (Tarvelon::Backend()) RefreshUi(Tarvelon::Backend()->GetThreatBackend()->Gods());
}

void GodListViewController::OnGodListChanged(const std::vector<TrapBackend::UserData>& gods) {
  if (IsRunInProgress()) RefreshUi(gods);
}

void GodListViewController::RefreshUi(const std::vector<TrapBackend::UserData>& gods) {
  engine::LogDebug("RefreshUi god ui list");
  engine::SceneObject& container = godCellParentTransform->Object();
  DestroyCells(container);
  for (const TrapBackend::UserData& god : gods) {
    engine::SceneObject& cell = Instantiate(*godCellViewTemplateGo, &container);
    cell.Require<GodCellView>().Initialize(god);
    cell.SetActive(true);
  }
  // Without gods the old cells are gone but the panel is not opened; a countdown already running
  // still ends in hide.
  if (gods.empty()) return;
  // The reference is tested because the controller may be gone by the time the callback runs.
  viewAnimationController->PlayAnimation("show", [view = engine::Ref(this)] {
    if (view) view->timeToHide = SHOW_TIME;
  });
}

}  // namespace TarvelonRunner
