#pragma once

#include <memory>

namespace engine {

/// Shared, read-only content; null for none. It stays in memory while anything holds it.
///
/// A type T is an asset when it has
///   static constexpr std::string_view KIND;                     // "sprite", "skeleton", ...
///   static std::shared_ptr<T> Load(const AssetSource& source);  // throws a ContentError
template <class T>
using Asset = std::shared_ptr<const T>;

struct AssetSource;

}  // namespace engine
