#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

/// The handlers of an Event, without their signature, so that every Event shares this code.
class EventBase {
 public:
  /// Removes every handler of `target`.
  void RemoveAll(const Tracked* target);
  void Clear() { handlers.reset(); }
  /// True when no living target listens.
  bool IsEmpty() const;

 protected:
  struct Handler {
    Life life;
    void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    void (*call)() = nullptr;
    std::shared_ptr<void> closure;
  };
  using Handlers = std::shared_ptr<std::vector<Handler>>;

  void Append(Handler handler);
  void RemoveLast(const Handler& like);

  // Copied on write while a raise holds it, so raising never allocates.
  Handlers handlers;

 private:
  std::vector<Handler>& Editable();
};

/// A multicast callback. Handlers run in the order they were added, over the list as it stood when the event was
/// raised; those whose target is gone are skipped. A handler added twice runs twice.
template <class... Args>
class Event : public EventBase {
 public:
  template <class T, class Owner, class Result, class... Params>
  void Add(T* target, Result (Owner::*method)(Params...)) {
    Append(Bind(target, method));
  }

  /// Adds a closure that lasts as long as `owner`, or until `RemoveAll(owner)`.
  void Add(const Tracked* owner, std::function<void(Args...)> closure) {
    using Closure = decltype(closure);
    Call call = [](const Handler& self, Args... args) { (*static_cast<Closure*>(self.closure.get()))(args...); };
    Append({.life = owner->GetLife(),
            .call = reinterpret_cast<void (*)()>(call),
            .closure = std::make_shared<Closure>(std::move(closure))});
  }

  /// Removes the handler once; does nothing when it is not there.
  template <class T, class Owner, class Result, class... Params>
  void Remove(T* target, Result (Owner::*method)(Params...)) {
    RemoveLast(Bind(target, method));
  }

  void Raise(Args... args) const {
    const Handlers raised = handlers;
    if (!raised) return;
    for (const Handler& handler : *raised) {
      if (handler.life.IsAlive()) reinterpret_cast<Call>(handler.call)(handler, args...);
    }
  }

 private:
  using Call = void (*)(const Handler&, Args...);

  template <class T, class Owner, class Result, class... Params>
  static Handler Bind(T* target, Result (Owner::*method)(Params...)) {
    using Method = decltype(method);
    static_assert(sizeof(Method) <= sizeof(Handler::method));
    Call call = [](const Handler& self, Args... args) {
      Method bound;
      std::memcpy(&bound, self.method, sizeof bound);
      (static_cast<Owner*>(self.target)->*bound)(args...);
    };
    Handler handler{
        .life = target->GetLife(), .target = static_cast<Owner*>(target), .call = reinterpret_cast<void (*)()>(call)};
    std::memcpy(handler.method, &method, sizeof method);
    return handler;
  }
};

}  // namespace engine
