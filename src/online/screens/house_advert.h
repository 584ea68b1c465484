#pragma once

#include <vector>

#include "online/screens/sheet.h"

namespace engine {
class AudioSource;
class RectTransform;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// Shows the advert that the advert client is playing: cards that pop up one by one, and the time that is left.
class HouseAdvert : public Sheet {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnBackground(bool inBackground) override;
  void Dismiss() override;

 private:
  void Show(bool isVideo);

  std::vector<engine::Ref<engine::Transform>> cards;
  float cardInterval = 1, cardPopTime = 0.45f;  // seconds
  engine::Ref<engine::RectTransform> progressFill;
  engine::Ref<engine::Text> countdown;
  /// Tells the player to watch to the end; for a video only.
  engine::Ref<engine::SceneObject> rewardHint;
  /// Plays for a video, which mutes the game; its output must lie outside the master group.
  engine::Ref<engine::AudioSource> jingle;
};

}  // namespace TarvelonRunner
