/*
 * Starts a routine at once while a slot is free and otherwise queues it, first in, first out. The
 * wrapper around each started routine frees its slot at the end and starts the next one waiting.
 */
#include "foundation/utils/coroutine_queue.h"

#include <stdexcept>

namespace TarvelonRunner {

CoroutineQueue::CoroutineQueue(unsigned maxActive, Starter coroutineStarter)
    : maxActive(maxActive), coroutineStarter(std::move(coroutineStarter)) {
  if (maxActive == 0) throw std::invalid_argument("maxActive: Must be at least one");
}

void CoroutineQueue::Run(engine::Routine routine) {
  if (numActive < maxActive) {
    coroutineStarter(Counted(std::move(routine)));
  } else {
    queue.push_back(std::move(routine));
  }
}

engine::Routine CoroutineQueue::Counted(engine::Routine routine) {
  ++numActive;
  co_await routine;
  // The slot is freed before Run, which could otherwise queue `next` again.
  --numActive;
  if (queue.empty()) co_return;
  engine::Routine next = std::move(queue.front());
  queue.pop_front();
  Run(std::move(next));
}

}  // namespace TarvelonRunner
