#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// Collects what is wrong with the content while the asset compiler goes through it. Names that one file gives and
/// others use, such as pools and text keys, are matched when all has been seen.
class ContentCheck {
 public:
  /// Calls `Validate` of every component of a scene or template that came from `file`.
  void Inspect(const Scene& scene, const std::string& file);
  /// Names the place that later calls are about.
  void MoveTo(std::string newPlace) { place = std::move(newPlace); }

  void Fail(std::string_view field, std::string_view message);
  /// Says that a name of some kind ("pool", "text") exists.
  void Declare(std::string_view kind, std::string_view name);
  /// Fails unless something declares the name.
  void Require(std::string_view field, std::string_view kind, std::string_view name);

  /// One line for each problem.
  std::vector<std::string> Problems() const;

 private:
  using Name = std::pair<std::string, std::string>;
  struct Use {
    std::string place;
    Name name;
  };

  std::string place;
  std::vector<std::string> failures;
  std::set<Name> declared;
  std::vector<Use> uses;
};

}  // namespace engine
