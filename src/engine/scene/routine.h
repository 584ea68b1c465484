#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

/// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { GameTime, RealTime, EndOfFrame };

  Kind kind = Kind::GameTime;
  double until = 0;
  std::uint64_t since = 0;
  /// The innermost routine, which is the one to resume.
  std::coroutine_handle<> next;

  void Begin(Kind what, float seconds, std::coroutine_handle<> suspended);
};

/// A coroutine that spans frames. It does nothing until `Component::StartRoutine` runs it or another routine
/// awaits it. Give it its arguments by value: they must outlive the call that started it.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    struct ResumeCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().caller; }
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    ResumeCaller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    RoutineWait* wait = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(handle, other.handle);
    return *this;
  }
  ~Routine() {
    if (handle) handle.destroy();
  }

  // Awaiting a routine runs it to its end, as a part of the one that awaits it.
  bool await_ready() const { return !handle; }
  Handle await_suspend(Handle caller) {
    handle.promise().wait = caller.promise().wait;
    handle.promise().caller = caller;
    return handle;
  }
  void await_resume() const {
    if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
  }

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle(handle) {}

  Handle handle;
};

template <RoutineWait::Kind KIND>
struct WaitFor {
  float seconds = 0;

  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle routine) const { routine.promise().wait->Begin(KIND, seconds, routine); }
  void await_resume() const {}
};

/// `co_await Seconds{0.5f}` waits for game time, and always until a later frame.
using Seconds = WaitFor<RoutineWait::Kind::GameTime>;
/// The same, in time that slow motion and pauses do not stretch.
using RealSeconds = WaitFor<RoutineWait::Kind::RealTime>;
/// `co_await NextFrame{}` goes on in the next frame, also while the time scale is 0.
using NextFrame = RealSeconds;
/// `co_await EndOfFrame{}` goes on when this frame has been drawn.
using EndOfFrame = WaitFor<RoutineWait::Kind::EndOfFrame>;

/// Tests `condition` at once and then in every frame, until it holds.
Routine Until(std::function<bool()> condition);

class ScheduledTask;

/// A started routine or a delayed call. Harmless to keep and use after its end.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(Ref<ScheduledTask> task) : task(task) {}

  bool IsRunning() const;
  void Stop();

 private:
  Ref<ScheduledTask> task;
};

}  // namespace engine
