#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
}

namespace TarvelonRunner {

/// Picks the sprite of its object's SpriteRenderer by the game mode in which it starts.
class ChangeSpriteBasedOnGameMode : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnStart() override;

 private:
  engine::Asset<engine::Sprite> runnerSprite, challengeSprite;
};

}  // namespace TarvelonRunner
