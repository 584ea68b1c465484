#pragma once

namespace engine {
class ContentCheck;
class Package;
}  // namespace engine

namespace pack {

inline constexpr const char* TEXT_PACKAGE = "i18n";

/// Declares every text as ("text", "bundle/key"), and fails for each key that a language lacks or has alone.
void CheckTexts(const engine::Package& package, engine::ContentCheck& check);

}  // namespace pack
