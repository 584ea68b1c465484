#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Measures the run in whole metres, which are its score, and reports the result at its end. It sits beside the
/// TerrainBuilder.
class PlayerGameplayStatus : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  /// Starts a run here and now.
  void Set();
  /// Tells the back end, the analytics, the profile and the session.
  void PushGameResult();

  /// Metres to the world unit.
  float ScaleFactor() const { return scaleFactor; }
  float UnscaledDistance() const { return unscaledDistance; }
  float ScaledDistance() const { return scaledDistance; }

  /// Both are raised, in this order, whenever the whole metres change.
  engine::Event<float> distanceListeners;
  engine::Event<int> intDistanceListeners;

 private:
  engine::Ref<engine::Transform> characterTransform;
  float scaleFactor = 0.1f;

  int initialTweetCoinValue = 0;
  float unscaledInitialPosition = 0;
  float unscaledDistance = 0;
  float scaledDistance = 0;
};

}  // namespace TarvelonRunner
