#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// Fills what shows the daily mission: the menu's popup, on which it sits, the menu's clock, and the announcements and
/// the counter of a run.
class DailyMissionUIController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  /// Does nothing on a day without a mission.
  void SetValues();
  /// Makes the whole popup the button that claims the reward.
  void SetCompleted();
  /// False, and without effect, after the deadline.
  bool RefreshTime();
  void RefreshTime(int hours, int minutes, int seconds);
  void ClaimDailyMissionReward();
  /// Fills the announcement, and stamps it after `delay` seconds.
  void SetDailyMissionValues(float delay);
  /// Writes the run's counter, and the progress under the goal that the run opened with, so the two agree.
  void SetDailyMissionGameplayCounter(int value);

  engine::Ref<engine::Button> popupExit;

 private:
  void ShowOpen(bool open);

  engine::Ref<engine::Text> popupName, popupDescription, popupProgress, popupReward, popupTime;
  engine::Ref<engine::Image> popupImgCompleteImage;
  engine::Ref<engine::Text> clockTime;
  engine::Ref<engine::Text> annoucementText;
  engine::Ref<engine::Image> annoucementImgCompleteImage;
  engine::Ref<engine::Text> descriptionPopUpText;
  engine::Ref<engine::SceneObject> descriptionPopUpImg;
  engine::Ref<engine::Text> gameplayProgressText;
  std::string description;

  /// What the clocks show; -1 before they are written.
  int hs = -1, min = -1, sec = -1;
  std::string hsString = "00", minString = "00", secString = "00";
};

}  // namespace TarvelonRunner
