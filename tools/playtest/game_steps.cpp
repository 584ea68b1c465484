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
  scenario.AddStep("server start|stop|faults [RATE|off]", [&](Args args) {
    const std::string& deed = args.Text(0);
    if (args.Count() == 1 && deed == "start") return driver.StartServer();
    if (args.Count() == 1 && deed == "stop") return driver.StopServer();
    if (args.Count() == 2 && deed == "faults") return driver.SetFaultRate(args.Text(1) == "off" ? 0 : args.Number(1));
    throw Failure("expected start, stop, faults RATE or faults off");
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
