/*
 * Reads the command line, compiles the packages, validates them and prints each problem to stderr;
 * the exit code is 1 if there was one, so a build can stop on it.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "pack/compiler.h"

int main(int argc, char** argv) {
  pack::Options options;
  CLI::App command("Compiles a folder of content into asset packages, and checks that the game can load all of it.");
  command.add_option("source", options.source, "The content")->required()->check(CLI::ExistingDirectory);
  command.add_option("destination", options.destination, "Where the packages go")->required();
  command.add_option("--fonts", options.fontFolder, "The folder of League Spartan")->required();
  command.add_option("--font-licence", options.fontLicence, "Its licence")->required();
  std::vector<std::string> outside;
  command.add_option("--outside", outside, "A file from outside the content, as folder/name=file");
  CLI11_PARSE(command, argc, argv);
  for (const std::string& pair : outside) {
    // The first equals sign splits the pair, so the path may hold others: "fonts/a.otf=/x=y.otf"
    // gives the name "fonts/a.otf" and the path "/x=y.otf".
    const size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "error: --outside %s: give it as folder/name=file\n", pair.c_str());
      return 1;
    }
    options.outsideFiles[pair.substr(0, equals)] = pair.substr(equals + 1);
  }

  pack::Problems problems;
  try {
    const std::vector<std::string> names = pack::CompilePackages(options, problems);
    // After a problem some packages may be missing or still old, so loading them could only add
    // misleading errors.
    if (problems.empty()) pack::ValidatePackages(options, names, problems);
  } catch (const std::exception& error) {
    problems.push_back(error.what());
  }
  for (const std::string& problem : problems) std::fprintf(stderr, "error: %s\n", problem.c_str());
  return problems.empty() ? 0 : 1;
}
