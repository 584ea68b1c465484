#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
}

namespace TarvelonRunner {

/// Gives its SpriteRenderer one of several sprites, each time it is enabled.
class RandomSprite : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;

 private:
  std::vector<engine::Asset<engine::Sprite>> sprites;
};

}  // namespace TarvelonRunner
