#pragma once

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

/// A button with an "on" and an "off" look, for a setting that a service keeps.
class TwoSpriteToggle : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override { ShowState(); }

  void Click();

 private:
  virtual bool IsOn() const = 0;
  virtual void Toggle() = 0;
  void ShowState();

  engine::Asset<engine::Sprite> onSprite, onPressedSprite, offSprite, offPressedSprite;
  /// The button's click sound, for a click that turns the setting on and for one that turns it off.
  engine::Asset<engine::AudioClip> onSound, offSound;
};

class SoundControlButton : public TwoSpriteToggle {
  bool IsOn() const override;
  void Toggle() override;
};

class NotificationsControlButton : public TwoSpriteToggle {
  bool IsOn() const override;
  void Toggle() override;
};

/// Signs in to the games platform, or out. Its label changes when that has happened.
class PlatformDependentSettingsButton : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void Click();

 private:
  void SignInText();
  void SignOutText();
  void ShowState();

  engine::Ref<engine::Text> text;
  /// The picture beside the label, which follows it; each optional.
  engine::Ref<engine::Image> icon;
  engine::Asset<engine::Sprite> signInIcon, signOutIcon;
};

/// Has every tutorial shown again, once the player confirms.
class RestartTutorialButton : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Click();
  static void RestartTutorials();
};

}  // namespace TarvelonRunner
