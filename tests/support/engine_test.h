#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"

namespace engine::test {

/// A running engine with content in memory. A logged error that the test does not take fails it.
class EngineTest : public ::testing::Test {
 protected:
  /// One physics step to a frame.
  static constexpr double FRAME = 0.02;

  explicit EngineTest(std::string_view project = "{}") : EngineTest({.project = Json::Parse(project)}) {}
  explicit EngineTest(Engine::Options options) : engine(std::move(options)) { InstallModules(engine); }

  void Frames(int count, double seconds = FRAME) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
  }
  void Wait(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5)); }

  template <class... Types>
  void Register() {
    Use<ComponentRegistry>().Add<Types...>();
  }
  /// Makes `json` the asset at `address`.
  void AddAsset(std::string_view address, std::string_view kind, std::string_view json) {
    const size_t slash = address.rfind('/');
    Use<Assets>()
        .InMemory(address.substr(0, slash))
        .Add({.name = std::string(address.substr(slash + 1)), .kind = std::string(kind), .data = Json::Parse(json)});
  }
  /// Loads a scene of the given list of objects, and runs the frame that starts it.
  Scene& LoadScene(std::string_view objects) {
    const std::string address = "test/scene" + std::to_string(++scenesAdded);
    AddAsset(address, "scene", "{\"objects\": " + std::string(objects) + "}");
    Scene& scene = Use<World>().LoadScene(address);
    Frames(1);
    return scene;
  }
  /// The object of that name, active or not.
  SceneObject& Named(std::string_view name) {
    SceneObject* found = nullptr;
    Use<World>().ForEachObject([&](SceneObject& object) { found = !found && object.name == name ? &object : found; });
    if (!found) throw std::runtime_error("no object is named " + std::string(name));
    return *found;
  }
  std::vector<std::string> TakeErrors() { return std::exchange(log.errors, {}); }

 private:
  struct ErrorLog {
    ErrorLog() {
      SetLogSink([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
      });
    }
    ~ErrorLog() {
      SetLogSink({});
      EXPECT_THAT(errors, ::testing::IsEmpty());
    }
    std::vector<std::string> errors;
  };

  // Before the engine, so that errors of its shutdown count too.
  ErrorLog log;
  int scenesAdded = 0;

 protected:
  Engine engine;
};

}  // namespace engine::test
