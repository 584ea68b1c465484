#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/fields.h"

namespace engine {

/// Lets content act when something enters or leaves the trigger beside it.
class TriggerEvents : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Add("onEnter", onEnter);
    fields.Add("onExit", onExit);
  }
  void OnTriggerEnter(Collider&) override { onEnter.Raise(); }
  void OnTriggerExit(Collider&) override { onExit.Raise(); }

 private:
  BoundEvent onEnter;
  BoundEvent onExit;
};

}  // namespace engine
