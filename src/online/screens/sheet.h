#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_handler.h"

namespace TarvelonRunner {

/// A screen of one of the platform's stand-ins. It lies over the whole game, and keeps touches and the Back key from
/// it. The component's own object stays active, to hear when it is wanted.
class Sheet : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  bool IsOpen() const { return content->IsActiveSelf(); }
  /// Once it has gone, it still takes the touches that begin for this long: a player who tapped it again as it went
  /// saw it there, and the tap must not land on what lay beneath.
  static constexpr float AFTERTOUCH_SECONDS = 0.3f;
  /// What the Back key and the close button do.
  virtual void Dismiss() { Close(); }

 protected:
  /// From the interface's bundle.
  static const std::string& Translate(std::string_view key);

  void Open();
  void Close();

 private:
  engine::Ref<engine::SceneObject> content;
  /// Pops up as the sheet opens, from `openingScale` to its own size in `openTime` seconds.
  engine::Ref<engine::Transform> panel;
  float openTime = 0.3f;
  float openingScale = 0.8f;
  engine::Ref<engine::PointerEvents> afterTouch;
  float closedAt = 0;
};

}  // namespace TarvelonRunner
