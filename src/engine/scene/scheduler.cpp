/*
 * Steps coroutines on behalf of components. Add ties a routine to its owner's current epoch and
 * runs it up to its first wait; RoutineWait then records what it waits for and which coroutine to
 * resume. RunDue and RunEndOfFrame resume the tasks whose wait is over, then drop those that
 * finished, were stopped or lost their owner. A delayed call is a routine too, with an epoch of
 * its own kind.
 */
#include "engine/scene/scheduler.h"

#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

// Lets a wait of a whole number of frames end on that frame, despite rounding.
constexpr double TIME_TOLERANCE = 1e-6;

// Both parameters are taken by value, so they live in the coroutine's frame throughout the wait.
Routine DelayedCall(float seconds, std::function<void()> call) {
  co_await Seconds{seconds};
  call();
}

}  // namespace

class ScheduledTask : public Tracked {
 public:
  /// The owner ends all its routines, or all its delayed calls, by moving on to the next epoch.
  unsigned OwnerEpoch() const { return isDelayedCall ? owner->callEpoch : owner->routineEpoch; }
  // A task ends without being told: once its owner is gone or has moved on to another epoch, this
  // turns false.
  bool IsRunning() const { return !ended && owner && OwnerEpoch() == epoch; }

  Ref<Component> owner;
  Routine routine;
  RoutineWait wait;
  unsigned epoch = 0;
  bool isDelayedCall = false;
  bool ended = false;
};

void RoutineWait::Begin(Kind what, float seconds, std::coroutine_handle<> suspended) {
  kind = what;
  // A wait of 0.5 seconds begun at 2.0 is due from 2.499999.
  until = (what == Kind::GameTime ? Time().Now() : Time().UnscaledNow()) + seconds - TIME_TOLERANCE;
  since = Time().FrameCount();
  // This may be a routine nested in the task's own, so the innermost one continues first.
  next = suspended;
}

Routine Until(std::function<bool()> condition) {
  while (!condition()) co_await NextFrame{};
}

bool TaskHandle::IsRunning() const {
  return task && task->IsRunning();
}

void TaskHandle::Stop() {
  if (task) task->ended = true;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

TaskHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.handle) return {};
  return TaskHandle(&Add(owner, std::move(routine), false));
}

TaskHandle Scheduler::CallAfter(Component& owner, float seconds, std::function<void()> call) {
  return TaskHandle(&Add(owner, DelayedCall(seconds, std::move(call)), true));
}

ScheduledTask& Scheduler::Add(Component& owner, Routine routine, bool isDelayedCall) {
  // Held by pointer, so the task and the wait that its promise points to stay put when the list
  // grows.
  ScheduledTask& task = *tasks.emplace_back(std::make_unique<ScheduledTask>());
  task.owner = &owner;
  task.isDelayedCall = isDelayedCall;
  // Needs the owner and the kind set first, as OwnerEpoch reads both.
  task.epoch = task.OwnerEpoch();
  task.routine = std::move(routine);
  task.routine.handle.promise().wait = &task.wait;
  task.wait.next = task.routine.handle;
  Resume(task);
  return task;
}

void Scheduler::Resume(ScheduledTask& task) {
  task.wait.next.resume();
  // Asks the outer routine, not the one just resumed, which may have been a nested one.
  if (!task.routine.handle.done()) return;
  task.ended = true;
  Guarded(task.owner.Get(), [&] { task.routine.await_resume(); });
}

template <class IsDue>
void Scheduler::RunWhere(IsDue isDue) {
  // By index: a routine may start others, which then wait for a later pass.
  for (size_t i = 0, end = tasks.size(); i < end; ++i) {
    // Checked right before resuming, because a task earlier in the pass may have stopped this one.
    if (tasks[i]->IsRunning() && isDue(tasks[i]->wait)) Resume(*tasks[i]);
  }
  // Removal waits until the loop is over, so no index shifts during it.
  std::erase_if(tasks, [](const auto& task) { return !task->IsRunning(); });
}

void Scheduler::RunDue() {
  const FrameClock& clock = Time();
  RunWhere([&](const RoutineWait& wait) {
    // A timed wait never ends in the frame it began, so even zero seconds last until a later one.
    if (wait.kind == RoutineWait::Kind::EndOfFrame || wait.since == clock.FrameCount()) return false;
    return (wait.kind == RoutineWait::Kind::GameTime ? clock.Now() : clock.UnscaledNow()) >= wait.until;
  });
}

void Scheduler::RunEndOfFrame() {
  RunWhere([](const RoutineWait& wait) { return wait.kind == RoutineWait::Kind::EndOfFrame; });
}

void Scheduler::Clear() {
  tasks.clear();
}

}  // namespace engine
