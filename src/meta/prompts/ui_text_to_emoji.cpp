/*
 * Draws emoji in a label by writing a placeholder character for each code and laying a picture
 * over it. The code table is parsed from the text asset when first needed. The text is rewritten
 * and handed to the label before anything is placed, because the positions come from the label's
 * layout of that final text. Each picture is a copy of the atlas template, cut to its code's
 * rectangle, and EmojiAnimation keeps certain ones wobbling while they are enabled.
 */
#include "meta/prompts/ui_text_to_emoji.h"

#include <algorithm>
#include <sstream>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace TarvelonRunner {
namespace {

using namespace engine;

constexpr size_t CODE_LENGTH = 4;
constexpr char PLACEHOLDER = '0';
constexpr float GLOW_SCALE = 1.2f;

constexpr float WOBBLE_ANGLE = 20;  // degrees
constexpr float WOBBLE_TIME = 0.3f;
constexpr Vec2 WOBBLE_PAUSE{0.7f, 1.2f};

// In UTF-8, the later bytes of a character have the form 10xxxxxx. Counting the other bytes counts
// characters, so "é", stored as c3 a9, counts once.
bool StartsCharacter(char byte) {
  return (byte & 0xc0) != 0x80;
}

}  // namespace

void UITextToEmoji::Describe(Fields& fields) {
  fields.Require("textAsset", textAsset);
  fields.Require("atlasEmoji", atlasEmoji);
  fields.Require("backGlow", backGlow);
}

void UITextToEmoji::ParseEmojiInfo(const std::string& inputString) {
  std::istringstream lines(inputString);
  for (std::string line; std::getline(lines, line);) {
    std::string code;
    Rect rect;
    // A blank line also ends the reading; the entries before it stay. A code that occurs twice
    // keeps its last rectangle.
    if (!(std::istringstream(line) >> code >> rect.x >> rect.y >> rect.width >> rect.height)) return;
    emojiRects[code] = rect;
  }
}

void UITextToEmoji::SetText(Text& label, const std::string& text) {
  textToChange = &label;
  SetUITextThatHasEmoji(label, text);
}

void UITextToEmoji::SetUITextThatHasEmoji(Text& label, const std::string& text) {
  if (emojiRects.empty()) ParseEmojiInfo(textAsset->text);
  struct PosStringTuple {
    int pos;
    std::string text;
    bool glow;
  };
  std::vector<PosStringTuple> placeholders;
  std::string written;
  for (size_t i = 0; i < text.size();) {
    // If "(co)" is in the table, "Hi *(co)!" is written as "Hi *0!", with a glowing picture at
    // position 4. Near the end of the text substr returns fewer bytes, which is harmless to the
    // comparison.
    if (const std::string code = text.substr(i, CODE_LENGTH); emojiRects.contains(code)) {
      const auto characters = std::ranges::count_if(written, StartsCharacter);
      placeholders.push_back({static_cast<int>(characters), code, written.ends_with('*')});
      written += PLACEHOLDER;
      i += CODE_LENGTH;
    } else if (code.starts_with("\\n")) {
      // The text holds a backslash and an "n" as two separate characters, hence the step of 2.
      written += '\n';
      i += 2;
    } else {
      written += text[i++];
    }
  }
  label.SetText(written);
  for (const auto& [position, code, glow] : placeholders) Place(label, position, code, glow);
}

void UITextToEmoji::Place(Text& label, int position, const std::string& code, bool glow) {
  const std::optional<Rect> quad = label.CharacterQuad(position);
  // A character without a quad in the layout gets no picture.
  if (!quad) return;
  const auto copy = [&](const SceneObject& original) -> SceneObject& {
    SceneObject& placed = Instantiate(original, &label.Object());
    placed.GetTransform().SetLocalPosition(quad->Center());
    placed.SetActive(true);
    return placed;
  };

  // A picture shrinks with the text around it, which shrinks to fit its box in a long translation.
  const float shrink = label.fontSize > 0 ? label.Layout().Size() / label.fontSize : 1;
  SceneObject& picture = copy(atlasEmoji->Object());
  picture.Require<RawImage>().uvRect = emojiRects[code];
  // The rectangle is a fraction of the atlas: a width of 0.125 on a template 1024 wide gives 128,
  // or 64 when the text has shrunk to half its size.
  RectTransform::Of(picture).SetSize(RectTransform::Of(atlasEmoji->Object()).Size() * emojiRects[code].Size() * shrink);
  if (auto* animation = picture.GetComponent<EmojiAnimation>()) animation->SetShake(code);
  if (!glow) return;
  SceneObject& halo = copy(*backGlow);
  halo.SetSiblingIndex(0);
  halo.GetTransform().SetLocalScale(GLOW_SCALE * shrink);
}

void EmojiAnimation::OnEnable() {
  KillTweens(GetTransform());
  // A wobble cut short would otherwise leave the picture tilted.
  GetTransform().SetLocalRotation(0);
  if (wobbles) Wobble();
}

void EmojiAnimation::OnDisable() {
  // Each wobble starts the next from its completion handler, so killing the tween is what ends the
  // chain.
  KillTweens(GetTransform());
}

void EmojiAnimation::SetShake(const std::string& emoji) {
  // Remembered, since prompts are drawn while their slot is still switched off.
  wobbles = emoji == "(bn)" || emoji == "(bb)" || emoji == "(vi)" || emoji == "(co)";
  if (IsRunning()) OnEnable();
}

void EmojiAnimation::Wobble() {
  const float pause = Random().Range(WOBBLE_PAUSE.x, WOBBLE_PAUSE.y);
  PunchRotation(GetTransform(), Random().Range(-WOBBLE_ANGLE, WOBBLE_ANGLE), WOBBLE_TIME)
      .SetDelay(pause)
      .OnComplete([this] { Wobble(); });
}

}  // namespace TarvelonRunner
