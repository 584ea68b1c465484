#pragma once

#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

class Component;

/// Runs routines and delayed calls, in the order they were started. Components reach it through their own methods.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  /// Runs the routine's first step at once.
  TaskHandle Start(Component& owner, Routine routine);
  TaskHandle CallAfter(Component& owner, float seconds, std::function<void()> call);

  void RunDue();
  void RunEndOfFrame();
  void Clear();

 private:
  ScheduledTask& Add(Component& owner, Routine routine, bool isDelayedCall);
  void Resume(ScheduledTask& task);
  template <class IsDue>
  void RunWhere(IsDue isDue);

  std::vector<std::unique_ptr<ScheduledTask>> tasks;
};

}  // namespace engine
