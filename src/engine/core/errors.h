#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Content that is missing, damaged or malformed. The message says where, outermost place first.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Runs `work`, and puts `place` (a file, an object, a field) in front of any ContentError that leaves it.
template <class Work>
decltype(auto) Within(std::string_view place, Work&& work) {
  try {
    return work();
  } catch (const ContentError& error) {
    throw ContentError(std::string(place) + ": " + error.what());
  }
}

}  // namespace engine
