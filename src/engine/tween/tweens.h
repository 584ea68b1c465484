#pragma once

#include <memory>
#include <vector>

#include "engine/core/services.h"
#include "engine/tween/tween.h"

namespace engine {

/// Owns the tweens and steps them, oldest first.
class Tweens : public System {
 public:
  Tweens();
  ~Tweens() override;

  /// Whether tweens made from now on ignore the time scale.
  bool unscaledByDefault = false;

  void OnTween() override;

  /// Calls `visit` for each living tween for which `matches` holds.
  void ForEach(const std::function<bool(const TweenState&)>& matches, const std::function<void(Tween)>& visit);

 private:
  friend class Tween;

  std::vector<std::shared_ptr<TweenState>> all;
};

}  // namespace engine
