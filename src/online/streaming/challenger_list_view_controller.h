/*
 * Declares a list of live channels and the cell that it copies for each of them; the list fetches
 * and fills, while a cell only opens its own channel.
 */
#pragma once

#include "online/streaming/trap_backend.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// One live channel, which a tap opens.
class ChallengerCellView : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Initialize(const TrapBackend::ChannelData& channel);
  void ButtonClick_ChallengerCell();

 private:
  engine::Ref<engine::Text> displayNameLabel;
  engine::Ref<engine::Button> button;
  // Empty until Initialize, and a tap before that does nothing.
  std::optional<TrapBackend::ChannelData> channelData;
};

/// The god-mode menu's list of live channels.
class ChallengerListViewController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Show() { RefreshChallengerList(); }
  void ButtonClick_Refresh() { RefreshChallengerList(); }

 private:
  void RefreshChallengerList();
  // `live` may be null, which shows the same label as an empty list.
  void ShowChannels(const TrapBackend::ChannelsData* live);

  engine::Ref<engine::SceneObject> templateCellGo;
  engine::Ref<engine::Transform> challengerCellParentTransform;
  engine::Ref<engine::SceneObject> noChallengersLabel;
};

}  // namespace TarvelonRunner
