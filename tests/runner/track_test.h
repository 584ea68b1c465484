#pragma once

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "foundation/profile/session.h"
#include "runner/player/player_character_controller.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {

/// The game's runner and cameras on a bare track, in place of the play scene.
class TrackTest : public GameTest {
 protected:
  using Runner = PlayerCharacterController;
  static constexpr const char* LEVEL = "[[[-50, 0], [5000, 0]]]";

  /// `floor` is a list of lines; `objects` are further objects, each followed by a comma. The mock-up floor is level.
  void BuildTrack(std::string_view floor = LEVEL, std::string_view objects = "") {
    if (!booted) Boot();
    booted = true;
    auto& world = engine::Use<engine::World>();
    const engine::SceneObject* previous = driver.Find("PlayScene");
    world.ForEachObject([&](engine::SceneObject& object) {
      if (previous && !object.Parent() && &object.GetScene() == &previous->GetScene()) object.Destroy();
    });
    driver.Frame();

    const std::string name = "track" + std::to_string(++tracksBuilt);
    const std::string json = fmt::format(R"({{"objects": [{}
      {{"name": "PlayScene", "components": {{"PlayerGameplayStatus": {{"characterTransform": "#Runner"}}}}}},
      {{"layer": "Floor", "components": {{"EdgeCollider": {{"paths": {}}}}}}},
      {{"layer": "FloorMockup", "components": {{"EdgeCollider": {{"paths": {}}}}}}},
      {{"extends": "scenes/play/runner"}}, {{"extends": "scenes/play/cameras"}}]}})",
                                         objects, floor, LEVEL);
    engine::Use<engine::Assets>().InMemory("test").Add(
        {.name = name, .kind = "scene", .data = engine::Json::Parse(json)});
    world.LoadScene("test/" + name);
    driver.Frame();

    runner = &driver.Find("Runner")->Require<Runner>();
    Tarvelon::Session()->characterController = runner;
    runner->Initialize();
    driver.Wait(0.3);
  }

  /// Before the first track is built.
  void RunAtTopSpeed() {
    driver.serverOptions.titlePatch = R"({"settings": {"movement": {"maxSpeedInSeconds": 0.1}}})";
  }

  /// Until the runner is up to speed.
  void StartRun(std::string_view floor = LEVEL, std::string_view objects = "") {
    BuildTrack(floor, objects);
    runner->StartRun();
    driver.Wait(1);
  }

  engine::Vec2 Position() const { return runner->GetTransform().Position().XY(); }

  engine::Ref<Runner> runner;

 private:
  bool booted = false;
  int tracksBuilt = 0;
};

}  // namespace TarvelonRunner::test
