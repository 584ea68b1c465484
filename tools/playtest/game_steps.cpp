#include "foundation/scenes/scenes.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "platform/files.h"
#include "playtest/scenario.h"

namespace playtest {

using namespace TarvelonRunner;
using engine::Json;

namespace {

/// Ends the game and changes its settings file as a fault of the disk or a hand might: one value (as a text when it is
/// no JSON), or the file cut short before its last member.
void Spoil(Driver& driver, const Arguments& args) {
  driver.StopGame();
  const std::string file = driver.options.game.dataDirectory + "/settings.json";
  std::string text = platform::ReadFile(file).value_or("{}");
  if (args.Count() == 1 && args.Text(0) == "cut") {
    if (text.rfind(',') == std::string::npos) throw Failure("the settings have only one member");
    text.resize(text.rfind(','));
  } else if (args.Count() == 2) {
    Json settings = Json::Parse(text);
    Json value(args.Text(1));
    try {
      value = Json::Parse(args.Text(1));
    } catch (const engine::ContentError&) {
      // Not JSON: the text itself.
    }
    settings.Set(args.Text(0), std::move(value));
    text = settings.Dump(2);
  } else {
    throw Failure("expected a key and its JSON, or cut");
  }
  platform::ReplaceFile(file, text);
}

}  // namespace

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
  scenario.AddStep("stored KEY|cut [JSON]", [&](Args args) { Spoil(driver, args); });

  scenario.AddKey("browser", [&](auto&) { return driver.OpenedUrl(); });
  scenario.AddKey("dialog", [](auto&) { return Tarvelon::Dialogs() && Tarvelon::Dialogs()->DialogShown(); });
  scenario.AddKey("scene", [](auto&) {
    constexpr const char* NAMES[] = {"NONE", "MANAGER_SCENE", "SPLASH_SCENE", "PRELOADER_SCENE", "PLAY_SCENE"};
    return NAMES[Tarvelon::Scenes() ? Tarvelon::Scenes()->CurrentIndex() + 1 : 0];
  });
}

}  // namespace playtest
