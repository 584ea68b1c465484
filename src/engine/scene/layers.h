#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Json;

/// One bit for each layer number.
using LayerMask = std::uint32_t;
inline constexpr LayerMask ALL_LAYERS = ~LayerMask{0};

/// The number of an object layer, which decides what collides and what a camera sees. Content gives it by name.
struct Layer {
  int number = 0;

  bool operator==(const Layer&) const = default;
  LayerMask Mask() const { return LayerMask{1} << number; }
};

/// The project's names for object layers. Layer 0 is always "Default".
class Layers {
 public:
  static constexpr size_t MAX_LAYERS = 32;

  /// `list` names the layers after "Default"; it may be null.
  explicit Layers(const Json& list);

  /// Throws a ContentError for an unknown name.
  Layer Named(std::string_view name) const;
  const std::string& NameOf(Layer layer) const { return names.at(layer.number); }

 private:
  std::vector<std::string> names{"Default"};
};

Layer LayerNamed(std::string_view name);
LayerMask LayersNamed(std::initializer_list<std::string_view> names);

}  // namespace engine
