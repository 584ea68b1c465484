#pragma once

#include <deque>
#include <functional>

#include "engine/scene/routine.h"

namespace TarvelonRunner {

/// Runs at most so many routines at once; the others wait their turn. It must outlive them, as a field of the
/// component that starts them does.
class CoroutineQueue {
 public:
  using Starter = std::function<engine::TaskHandle(engine::Routine)>;

  /// Throws when `maxActive` is 0.
  CoroutineQueue(unsigned maxActive, Starter coroutineStarter);
  CoroutineQueue(const CoroutineQueue&) = delete;

  void Run(engine::Routine routine);
  unsigned NumActive() const { return numActive; }

 private:
  engine::Routine Counted(engine::Routine routine);

  unsigned maxActive;
  Starter coroutineStarter;
  std::deque<engine::Routine> queue;
  unsigned numActive = 0;
};

}  // namespace TarvelonRunner
