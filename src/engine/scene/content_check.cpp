/*
 * Collects problems as lines of text instead of stopping at the first. Failures are kept at once
 * under the current place, while required names are only noted. Problems compares those with the
 * declared names at the end, so a name may be declared after its use.
 */
#include "engine/scene/content_check.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/scene/scene.h"

namespace engine {

void ContentCheck::Inspect(const Scene& scene, const std::string& file) {
  scene.ForEachObject([&](SceneObject& object) {
    for (const auto& component : object.Components()) {
      MoveTo(file + ": " + component->Path());
      try {
        component->Validate(*this);
      } catch (const ContentError& error) {
        // A throw ends only this component's checks; the walk goes on with the next one.
        failures.push_back(place + ": " + error.what());
      }
    }
  });
}

void ContentCheck::Fail(std::string_view field, std::string_view message) {
  failures.push_back(fmt::format("{}: {}: {}", place, field, message));
}

void ContentCheck::Declare(std::string_view kind, std::string_view name) {
  declared.emplace(kind, name);
}

void ContentCheck::Require(std::string_view field, std::string_view kind, std::string_view name) {
  // The place goes into the text now, because MoveTo will have changed it by the time Problems
  // runs.
  uses.push_back({fmt::format("{}: {}", place, field), Name(kind, name)});
}

std::vector<std::string> ContentCheck::Problems() const {
  std::vector<std::string> problems = failures;
  for (const auto& [where, name] : uses) {
    if (!declared.contains(name))
      problems.push_back(fmt::format("{}: unknown {} \"{}\"", where, name.first, name.second));
  }
  return problems;
}

}  // namespace engine
