#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Turns touches outside the interface into the two facts that the runner needs: a tap, and a held finger.
class InputManager : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  /// The gate only masks the two reads below; touches are still followed while it is closed.
  bool Enabled() const { return m_Enabled; }
  void SetInputEnabled(bool value) { m_Enabled = value; }

  bool IsTouching() const { return m_Enabled && touchCount > 0; }
  /// Holds for a short window of real time, so a tap just before landing still jumps.
  bool JustTouched() const;

 private:
  float timeToIgnoreTouch = 0;  // seconds
  int touchCount = 0;
  double lastTouchTime = 0;
  bool m_Enabled = true;
};

}  // namespace TarvelonRunner
