#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace engine {
class SkeletonRenderer;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// Offers to open the run's chest for a video.
class ChestAdOfferController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Show();
  void Hide();
  void Accepted();
  void Dismissed();

 private:
  engine::Ref<engine::SkeletonRenderer> skeletonGraphic;
  engine::Ref<engine::Text> cancelText;
  engine::BoundEvent onAccepted, onDismissed;
};

}  // namespace TarvelonRunner
