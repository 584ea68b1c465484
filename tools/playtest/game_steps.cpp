#include "foundation/scenes/scenes.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "playtest/scenario.h"

namespace playtest {

using namespace TarvelonRunner;
using engine::Json;

void AddGameSteps(Scenario& scenario) {
  Driver& driver = scenario.driver;
  using Args = const Arguments&;
  scenario.AddStep("server start|stop", [&](Args args) {
    if (args.Text(0) != "start" && args.Text(0) != "stop") throw Failure("expected start or stop");
    args.Text(0) == "start" ? driver.StartServer() : driver.StopServer();
  });
  scenario.AddStep("title-patch JSON", [&](Args args) { driver.serverOptions.titlePatch = args.Text(0); });

  scenario.AddKey("browser", [&](auto&) { return driver.OpenedUrl(); });
  scenario.AddKey("dialog", [](auto&) { return Tarvelon::Dialogs() && Tarvelon::Dialogs()->DialogShown(); });
  scenario.AddKey("scene", [](auto&) {
    constexpr const char* NAMES[] = {"NONE", "MANAGER_SCENE", "SPLASH_SCENE", "PRELOADER_SCENE", "PLAY_SCENE"};
    return NAMES[Tarvelon::Scenes() ? Tarvelon::Scenes()->CurrentIndex() + 1 : 0];
  });
}

}  // namespace playtest
