#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// Reads "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; nothing for any other text.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
