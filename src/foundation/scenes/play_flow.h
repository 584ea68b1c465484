#pragma once

#include "foundation/scenes/scene_controller.h"

namespace TarvelonRunner {

/// The play scene's controller as the widgets around a run see it: what they may ask of the flow, without knowing
/// its states or its panels. Each step does nothing in a state that it does not lead out of.
class PlayFlow : public SceneController {
 public:
  /// That of the scene on show; null while it is another scene, and during the play scene's intro.
  static PlayFlow* Current();

  /// In the running state itself, not dead, paused on a menu or in an offer.
  virtual bool IsRunning() const = 0;
  virtual bool IsInMainMenu() const = 0;

  virtual void GoToMainMenu() = 0;
  virtual void GoToGameModeSelection() = 0;
  virtual void GoToShareDeath() = 0;
  virtual void GoToRewardedAd() = 0;
  virtual void GoToCoinBox() = 0;
  virtual void GoToMysteryBox() = 0;
  virtual void GoToDailyMissionPopUp() = 0;
  virtual void GoToCoinBoxOpen() = 0;
  virtual void GoToMysteryBoxOpen() = 0;
  virtual void ButtonClick_God() = 0;

  /// The prompts' slots: one that was used is hidden, to come back with a new prompt when `reopen`.
  virtual void HideCallToActionUp(bool reopen) = 0;
  virtual void HideCallToActionDown(bool reopen) = 0;
  virtual void CheckCallToActionUsed() = 0;
  /// After the character changed.
  virtual void ReloadCharacterMissionAssets() = 0;
};

}  // namespace TarvelonRunner
