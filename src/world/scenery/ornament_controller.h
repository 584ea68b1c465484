#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

/// A decoration that takes a picture to suit the environment it is placed in.
class OrnamentController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  /// Keeps its picture in an environment that it has none for.
  void Setup(std::string_view environmentName);

 private:
  using Sprites = std::vector<engine::Asset<engine::Sprite>>;

  Sprites forest;
  Sprites desert;
  Sprites snow;
};

}  // namespace TarvelonRunner
