/*
 * Fetches the live channels and shows a cell for each. A refresh clears the old cells, puts up the
 * busy sign and asks the backend; the answer takes the sign down and, if the view still exists,
 * fills the list from a template cell. Each cell keeps its own channel's data, which a tap uses to
 * open the stream.
 */
#include "online/streaming/challenger_list_view_controller.h"

#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "online/backend.h"
#include "online/screens/cells.h"
#include "online/streaming/twitch.h"

namespace TarvelonRunner {

void ChallengerCellView::Describe(engine::Fields& fields) {
  fields.Require("displayNameLabel", displayNameLabel);
  fields.Require("button", button);
  fields.Operation("ButtonClick_ChallengerCell", this, &ChallengerCellView::ButtonClick_ChallengerCell);
}

void ChallengerCellView::Initialize(const TrapBackend::ChannelData& channel) {
  // A copy, so the cell doesn't depend on the answer's list staying alive until a tap.
  channelData = channel;
  displayNameLabel->SetText(channel.streamer.displayName);
}

void ChallengerCellView::ButtonClick_ChallengerCell() {
  // A cell that was never initialised, such as the template, ignores taps.
  if (channelData) Twitch::ViewStream(channelData->streamer.displayName);
}

void ChallengerListViewController::Describe(engine::Fields& fields) {
  fields.Require("templateCellGo", templateCellGo);
  fields.Require("challengerCellParentTransform", challengerCellParentTransform);
  fields.Require("noChallengersLabel", noChallengersLabel);
  fields.Operation("ButtonClick_Refresh", this, &ChallengerListViewController::ButtonClick_Refresh);
}

void ChallengerListViewController::RefreshChallengerList() {
  noChallengersLabel->SetActive(false);
  Tarvelon::Dialogs()->ShowGears();
  DestroyCells(challengerCellParentTransform->Object());

  // The busy sign outlives this view, which goes with its scene.
  Tarvelon::Backend()->GetThreatBackend()->FindChallengers([view = engine::Ref(this)](const auto* live) {
    // Done before the view is tested, or the sign would stay up when the view has gone.
    Tarvelon::Dialogs()->HideGears();
    if (view) view->ShowChannels(live);
  });
}

void ChallengerListViewController::ShowChannels(const TrapBackend::ChannelsData* live) {
  engine::SceneObject& container = challengerCellParentTransform->Object();
  // Two refreshes may overlap.
  DestroyCells(container);
  // No answer and an answer without channels look the same to the player.
  noChallengersLabel->SetActive(!live || live->channels.empty());
  if (!live) return;
  for (const TrapBackend::ChannelData& channel : live->channels) {
    engine::SceneObject& cell = Instantiate(*templateCellGo, &container);
    cell.Require<ChallengerCellView>().Initialize(channel);
    // Switched on last, so the cell has its name by then, and the template itself can stay
    // inactive.
    cell.SetActive(true);
  }
}

}  // namespace TarvelonRunner
