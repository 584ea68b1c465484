#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

/// A banner that slides in at the bottom of the screen for a few seconds, and takes no touches. It shows notifications
/// as they fall due, and whatever else it is given, one after another.
class Toast : public engine::Component {
 public:
  struct Message {
    engine::Asset<engine::Sprite> icon;
    std::string title;
    std::string body;
    /// In place of the banner's own sound.
    engine::Asset<engine::AudioClip> sound;
  };

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void Show(Message message);

 private:
  engine::Routine ShowWaiting();

  engine::Ref<engine::RectTransform> banner;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> body;
  /// The banner's place in content is the hidden one.
  float shownY = 0;
  float slideTime = 0.35f, stayTime = 3;  // seconds
  /// By the names that notifications give.
  std::map<std::string, engine::Asset<engine::Sprite>> notificationIcons;

  std::deque<Message> waiting;
  engine::Asset<engine::AudioClip> bannerSound;
};

}  // namespace TarvelonRunner
