#pragma once

#include <string_view>

#include "engine/core/json.h"

namespace engine {

class Scene;

inline constexpr std::string_view SCENE_KIND = "scene";
/// A description that can only be extended, because it refers to objects around it.
inline constexpr std::string_view FRAGMENT_KIND = "fragment";

/// Builds a list of described objects (docs/content.md) as roots of a scene that is not loaded yet. Throws a
/// ContentError that names object, component and field.
void LoadObjects(const Json& descriptions, Scene& scene);

/// Builds the objects of the scene asset whose address is the scene's name.
void LoadSceneObjects(Scene& scene);

}  // namespace engine
