/*
 * Gives the object's SpriteRenderer one of two required sprites, once, from the session's game
 * mode at start.
 */
#include "meta/widgets/change_sprite_based_on_game_mode.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void ChangeSpriteBasedOnGameMode::Describe(engine::Fields& fields) {
  fields.Require("runnerSprite", runnerSprite);
  fields.Require("challengeSprite", challengeSprite);
}

void ChangeSpriteBasedOnGameMode::OnStart() {
  // Any mode other than RUNNER gets the challenge sprite, and a later change of mode is not
  // followed here.
  const bool runner = Tarvelon::Session()->CurrentGameMode() == Session::GameMode::RUNNER;
  Object().Require<engine::SpriteRenderer>().sprite = runner ? runnerSprite : challengeSprite;
}

}  // namespace TarvelonRunner
