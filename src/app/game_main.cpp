/*
 * Runs the game as a program: reads the command line, starts a back end in this process unless a
 * server was named, and plays until the engine is asked to quit.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <random>

#include "app/command_line.h"
#include "app/local_server.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  using namespace TarvelonRunner;
  Application::Options options{.seed = std::random_device()()};

  CLI::App command("Tarvelon Runner. Click, tap or press Space to jump, and hold for a long jump. Escape is Back.");
  command.set_version_flag("--version", TARVELON_VERSION);
  AddGameOptions(command, options);
  command.add_flag("--fullscreen", options.window.fullscreen, "Fill the screen");
  CLI11_PARSE(command, argc, argv);

  try {
    // Held by this block so that it outlives the Application, a temporary that ends with its own
    // statement. After an exception both are gone before the message is shown.
    const auto server =
        options.serverUrl.empty() ? StartLocalServer(options.dataDirectory, {}, LOCAL_SERVER_PORT) : nullptr;
    if (server) options.serverUrl = server->Url();
    Application(options).Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarvelon: %s\n", error.what());
    platform::ShowStartupError(error.what());
    return 1;
  }
}
