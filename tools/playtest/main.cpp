/*
 * Plays one scenario file and turns the outcome into the exit code: 0 when it went through, 1 with
 * the message on stderr when a std::exception came out of it.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/command_line.h"
#include "playtest/scenario.h"

int main(int argc, char** argv) {
  playtest::Driver::Options options;
  std::string file;
  CLI::App command("Plays a scenario in the real game, with no display and on a virtual clock.");
  TarvelonRunner::AddGameOptions(command, options.game);
  command.add_option("--seed", options.game.seed, "Seeds the game, its server and the monkey")->type_name("N");
  command.add_option("--fps", options.fps, "Frames to the virtual second")->check(CLI::Range(10, 1000));
  command.add_option("scenario", file, "The scenario's file")->required();
  CLI11_PARSE(command, argc, argv);

  try {
    playtest::Driver driver(options);
    playtest::Scenario(driver).PlayFile(file);
    // Inside the try, so that an error raised while stopping fails the run too.
    driver.StopGame();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
