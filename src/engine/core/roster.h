#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// Objects in the order they joined, which may join and leave while the roster is being visited.
template <class T>
class Roster {
 public:
  void Add(T* member) { members.push_back(member); }

  void Remove(T* member) {
    const auto found = std::find(members.rbegin(), members.rend(), member);
    if (found == members.rend()) return;
    *found = nullptr;
    hasGaps = true;
  }

  /// Visits those that were members when the visit began and still are at their turn.
  template <class Visit>
  void ForEach(Visit&& visit) {
    if (hasGaps && visits == 0) {
      std::erase(members, nullptr);
      hasGaps = false;
    }
    struct Counted {
      int& count;
      ~Counted() { --count; }
    } counted{++visits};
    for (size_t i = 0, end = members.size(); i < end; ++i) {
      if (members[i]) visit(*members[i]);
    }
  }

 private:
  std::vector<T*> members;
  int visits = 0;
  bool hasGaps = false;
};

}  // namespace engine
