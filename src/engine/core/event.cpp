/*
 * Keeps an event's handler list, which a raise shares while it runs. Changes go through Editable,
 * so a handler may add or remove others without disturbing the raise that called it.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace engine {

void EventBase::RemoveAll(const Tracked* target) {
  std::erase_if(Editable(), [life = target->GetLife()](const Handler& handler) { return handler.life == life; });
}

bool EventBase::IsEmpty() const {
  return !handlers || std::ranges::none_of(*handlers, [](const Handler& handler) { return handler.life.IsAlive(); });
}

void EventBase::Append(Handler handler) {
  std::vector<Handler>& list = Editable();
  // Dead handlers are dropped here, so the list does not grow with targets that never removed
  // themselves.
  std::erase_if(list, [](const Handler& old) { return !old.life.IsAlive(); });
  list.push_back(std::move(handler));
}

void EventBase::RemoveLast(const Handler& like) {
  std::vector<Handler>& list = Editable();
  const auto found = std::find_if(list.rbegin(), list.rend(), [&](const Handler& handler) {
    return handler.life == like.life && handler.target == like.target &&
           std::ranges::equal(handler.method, like.method);
  });
  // A reverse iterator's base is one place further on: for index 1, found.base() is index 2 and
  // next(found).base() is index 1.
  if (found != list.rend()) list.erase(std::next(found).base());
}

std::vector<EventBase::Handler>& EventBase::Editable() {
  if (!handlers) {
    handlers = std::make_shared<std::vector<Handler>>();
  } else if (handlers.use_count() > 1) {
    handlers = std::make_shared<std::vector<Handler>>(*handlers);
  }
  return *handlers;
}

}  // namespace engine
