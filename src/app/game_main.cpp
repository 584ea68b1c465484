#include <CLI/CLI.hpp>
#include <cstdio>
#include <random>

#include "app/application.h"
#include "app/local_server.h"
#include "platform/http.h"

int main(int argc, char** argv) {
  using namespace TarvelonRunner;
  Application::Options options{.seed = std::random_device()()};

  CLI::App command("Tarvelon Runner. Click, tap or press Space to jump, and hold for a long jump. Escape is Back.");
  command.set_version_flag("--version", TARVELON_VERSION);
  command.add_option("--data-dir", options.dataDirectory, "Keep every file in this folder")->type_name("DIR");
  command.add_option("--server", options.serverUrl, "Use this back end in place of the built-in one")
      ->type_name("URL")
      ->check([](const std::string& url) {
        return platform::Http::IsSafeUrl(url) ? "" : "expected https://..., or http://... for this machine";
      });
  command.add_option("--size", "The window's size")->type_name("WxH")->check([&](const std::string& size) {
    return ParseWindowSize(size, options.window) ? "" : "expected a size such as 1280x720";
  });
  command.add_flag("--fullscreen", options.window.fullscreen, "Fill the screen");
  command.add_option("--packages", options.packageDirectory, "Read the asset packages from this folder")->type_name("DIR");
  CLI11_PARSE(command, argc, argv);

  try {
    const auto server = options.serverUrl.empty() ? StartLocalServer(options.dataDirectory) : nullptr;
    if (server) options.serverUrl = server->Url();
    Application(options).Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarvelon: %s\n", error.what());
    return 1;
  }
}
