/*
 * Binds the options shared by the game's programs to the fields of one Application::Options.
 * Parsing writes straight into them, so `options` must live until the parse is over.
 */
#pragma once

#include <CLI/CLI.hpp>

#include "app/application.h"
#include "platform/http.h"

namespace TarvelonRunner {

/// The options of every program that runs the game.
inline void AddGameOptions(CLI::App& command, Application::Options& options) {
  command.add_option("--data-dir", options.dataDirectory, "Keep every file in this folder")->type_name("DIR");
  command.add_option("--server", options.serverUrl, "Use this back end in place of the built-in one")
      ->type_name("URL")
      ->check([](const std::string& url) {
        // CLI11 takes an empty string from a check as success, and any other text as the error to
        // show.
        return platform::Http::IsSafeUrl(url) ? "" : "expected https://..., or http://... for this machine";
      });
  // No variable is bound here: the check itself stores the size, so "1280x720" sets width 1280 and
  // height 720 while it is validated.
  command.add_option("--size", "The window's size")->type_name("WxH")->check([&](const std::string& size) {
    return ParseWindowSize(size, options.window) ? "" : "expected a size such as 1280x720";
  });
  command.add_option("--packages", options.packageDirectory, "Read the asset packages from this folder")
      ->type_name("DIR");
  command.add_flag("--debug-aids", options.debugAids, "Let T start a report of the textures in memory, and Y stop it");
}

}  // namespace TarvelonRunner
