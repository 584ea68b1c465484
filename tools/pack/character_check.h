#pragma once

#include <string>

namespace engine {
class ContentCheck;
}

namespace pack {

/// If the package is a character's, checks that its skeleton has every slot, picture and animation that the runner
/// uses.
void CheckCharacter(const std::string& package, engine::ContentCheck& check);

}  // namespace pack
