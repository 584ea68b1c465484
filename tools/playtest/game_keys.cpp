/*
 * Adds keys that let a scenario read the play scene's flow, the session's mode and the player's
 * profile. They look these up afresh on each read and have an answer ready for when there is no
 * scene, session or player yet.
 */
#include "engine/core/json.h"
#include "flow/play_scene_controller.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/character.h"
#include "foundation/tarvelon.h"
#include "playtest/scenario.h"

namespace playtest {

using namespace TarvelonRunner;
using engine::Json;

void AddGameKeys(Scenario& scenario) {
  scenario.AddKey("state", [](auto&) {
    const PlaySceneController* flow = PlaySceneController::Current();
    return flow && flow->CurrentState() ? flow->CurrentState()->name : "NONE";
  });
  scenario.AddKey("paused",
                  [](auto&) { return PlaySceneController::Current() && PlaySceneController::Current()->IsPaused(); });
  scenario.AddKey("mode", [](auto&) {
    constexpr const char* NAMES[] = {"NONE", "RUNNER", "CHALLENGE", "GOD"};
    // Indexed by the value of the game mode, so the names must follow its enum; without a session,
    // 0 gives NONE.
    return NAMES[Tarvelon::Session() ? static_cast<int>(Tarvelon::Session()->CurrentGameMode()) : 0];
  });
  // Takes a const method of Player that returns an int. The key copies the pointer, and reads as
  // null while there is no player.
  const auto ofPlayer = [&](const char* name, int (Player::*read)() const) {
    scenario.AddKey(name, [read](auto&) { return Tarvelon::Player() ? Json((*Tarvelon::Player().*read)()) : Json(); });
  };
  ofPlayer("runs", &Player::RunsCount);
  ofPlayer("coins", &Player::TweetCoins);
  ofPlayer("highScore", &Player::HighScore);
  scenario.AddKey("owned", [](auto&) {
    return Tarvelon::Player() ? Json(static_cast<int>(Tarvelon::Player()->UnlockedCharactersHandlersHashes().size()))
                              : Json();
  });
  scenario.AddKey("character", [](auto&) {
    const Character* character = Tarvelon::Player() ? Tarvelon::Player()->CurrentCharacter() : nullptr;
    return character ? Json(character->Handler()) : Json();
  });
}

}  // namespace playtest
