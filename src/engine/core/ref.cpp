#include "engine/core/ref.h"

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct Slots {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> vacant;
};

// Never destroyed: static objects are tracked too, and go in an order of their own.
Slots& GetSlots() {
  static Slots* slots = new Slots;
  return *slots;
}

}  // namespace

Tracked::Tracked() {
  Slots& slots = GetSlots();
  if (slots.vacant.empty()) {
    life.slot = static_cast<std::uint32_t>(slots.generations.size());
    slots.generations.push_back(1);
    Life::generations = slots.generations.data();
  } else {
    life.slot = slots.vacant.back();
    slots.vacant.pop_back();
  }
  life.generation = slots.generations[life.slot];
}

Tracked::~Tracked() {
  Slots& slots = GetSlots();
  // A slot that has used up its generations is retired.
  if (++slots.generations[life.slot] != 0) slots.vacant.push_back(life.slot);
}

void ThrowDeadRef() {
  throw std::logic_error("used a reference that is not set, or whose target was destroyed");
}

}  // namespace engine
