#pragma once

#include <map>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// Puts small pictures into a label where its text has a four-character code such as "(co)". A "*" before the code
/// gives the picture a glow.
class UITextToEmoji : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  /// The pictures become children of the label; the caller removes those of an earlier text.
  void SetText(engine::Text& label, const std::string& text);
  /// Reads lines of "code x y width height", up to the first that is short or malformed.
  void ParseEmojiInfo(const std::string& inputString);

 private:
  /// Our labels lay their text out at once, so the pictures are placed in the same frame.
  void SetUITextThatHasEmoji(engine::Text& label, const std::string& text);
  void Place(engine::Text& label, int position, const std::string& code, bool glow);

  engine::Asset<engine::TextAsset> textAsset;
  /// The templates of a picture, whose size is that of the whole atlas, and of its glow.
  engine::Ref<engine::RawImage> atlasEmoji;
  engine::Ref<engine::SceneObject> backGlow;

  std::map<std::string, engine::Rect> emojiRects;
  engine::Ref<engine::Text> textToChange;
};

/// Makes the pictures of some codes wobble now and again.
class EmojiAnimation : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SetShake(const std::string& emoji);

 private:
  void Wobble();

  bool wobbles = false;
};

}  // namespace TarvelonRunner
