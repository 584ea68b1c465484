#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// The size in pixels of what the window shows.
struct Screen {
  int width = 1280;
  int height = 720;
  /// The black rows above the picture, and below it, in a window that is too upright for the game.
  int margin = 0;

  Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  float Aspect() const { return Size().x / Size().y; }
};

/// One finger, from the frame in which it began to the frame in which it ended.
struct Touch {
  enum class Phase { Began, Held, Ended, Cancelled };

  int fingerId = 0;
  /// A viewport point: (0, 0) is the lower left corner of the window and (1, 1) the upper right.
  Vec2 position;
  Phase phase = Phase::Began;

  bool IsDown() const { return phase == Phase::Began || phase == Phase::Held; }
};

/// Keys that print a character have that character's lower-case code: `Key{'p'}`.
enum class Key { None = 0, Backspace = 8, Enter = 13, Escape = 27, Space = 32 };

/// Touches, keys and typing as this frame sees them. The platform reports them between frames.
class Input {
 public:
  /// Where a finger that stands for a key is: over no part of the interface.
  static constexpr Vec2 OFF_SCREEN{-100, -100};

  const std::vector<Touch>& Touches() const { return touches; }
  /// True in the one frame in which the key went down.
  bool KeyPressed(Key key) const;
  /// The same, and nobody who asks later in the frame sees the key.
  bool TakeKey(Key key) { return std::erase(keys, key) > 0; }
  /// UTF-8 typed since the last frame.
  const std::string& TypedText() const { return typed; }
  /// Notches that the mouse wheel turned since the last frame.
  Vec2 Wheel() const { return wheel; }

  /// Set by an input field while it has the focus; Space then types instead of touching.
  bool wantsText = false;

  void ReportTouchDown(int fingerId, Vec2 position);
  void ReportTouchMove(int fingerId, Vec2 position);
  void ReportTouchUp(int fingerId);
  /// Ends every touch without completing a tap.
  void CancelTouches();
  void ReportKey(Key key) { nextKeys.push_back(key); }
  void ReportText(std::string_view text) { nextTyped += text; }
  void ReportWheel(Vec2 notches) { nextWheel += notches; }

  /// Makes what was reported current. A tap shorter than a frame begins in this one and ends in the next.
  void BeginFrame();

 private:
  /// False when the report has to wait for the next frame.
  bool Apply(const Touch& report);

  std::vector<Touch> touches;
  std::vector<Touch> reports;
  std::vector<Key> keys, nextKeys;
  std::string typed, nextTyped;
  Vec2 wheel, nextWheel;
};

}  // namespace engine
