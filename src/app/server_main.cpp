/*
 * Runs the back end as a program of its own. The command line fills a server::Options, with
 * ReadAddress handling --listen. With --check-title the program only loads that folder's title
 * data and exits with 0 or 1. Otherwise it raises its limit on open files, blocks the stop
 * signals, starts the server and sleeps until SIGINT or SIGTERM arrives.
 */
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <regex>

#include "server/backend/title.h"
#include "server/server.h"

namespace {

constexpr int HIGHEST_PORT = 65535;

/// Reads "HOST:PORT" or "[IPV6]:PORT".
void ReadAddress(const std::string& address, server::Options& options) {
  std::smatch parts;
  // The brackets stay out of the host: "[::1]:8470" gives "::1" and 8470. At most five digits
  // match, so stoi cannot overflow before the range check.
  if (!std::regex_match(address, parts, std::regex(R"(\[?([^\[\]]+)\]?:(\d{1,5}))")) ||
      std::stoi(parts[2]) > HIGHEST_PORT) {
    // Thrown while CLI11 parses, so CLI11_PARSE reports it like any other bad argument.
    throw CLI::ValidationError("--listen", "expected HOST:PORT, such as 127.0.0.1:8470");
  }
  options.host = parts[1];
  options.port = std::stoi(parts[2]);
}

}  // namespace

int main(int argc, char** argv) {
  server::Options options{.database = "tarvelon.db", .port = 8470};

  CLI::App app("Serves Tarvelon Runner's back end, games platform and streaming mode.", "tarvelon-server");
  app.set_version_flag("--version", "tarvelon-server " TARVELON_VERSION);
  app.add_option("--db", options.database, "The database, created if need be (default tarvelon.db)")->type_name("FILE");
  app.add_option_function<std::string>(
         "--listen", [&](const std::string& address) { ReadAddress(address, options); },
         "Where to listen (default 127.0.0.1:8470); port 0 picks a free one")
      ->type_name("HOST:PORT");
  auto* certificate = app.add_option("--cert", options.certificate, "A PEM certificate, for HTTPS")->type_name("FILE");
  auto* key = app.add_option("--key", options.privateKey, "The certificate's private key")->type_name("FILE");
  // Needed both ways, so that either file given alone is refused.
  certificate->needs(key);
  key->needs(certificate);
  app.add_option("--proxy", options.proxy,
                 "A reverse proxy in front of the server, whose X-Forwarded-For names the players' addresses")
      ->type_name("ADDRESS");
  std::filesystem::path titleToCheck;
  app.add_option("--check-title", titleToCheck,
                 "Reads the title data in this folder as at start, says what is wrong with it, and ends")
      ->type_name("FOLDER");
  CLI11_PARSE(app, argc, argv);

  if (!titleToCheck.empty()) {
    try {
      // The result is dropped; what counts is whether loading throws.
      server::Title::Load(titleToCheck, "");
      return 0;
    } catch (const server::StartError& error) {
      std::cerr << "tarvelon-server: " << error.what() << "\n";
      return 1;
    }
  }

  // Each open connection is a file, and an audience keeps many open.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // A process may raise its soft limit as far as the hard one without special rights.
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  // Blocked before any thread starts, so that they all leave these signals to the wait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const server::Server running(options);
    // endl flushes, so a program that reads this through a pipe gets the address at once,
    // including the port picked for port 0.
    std::cout << "listening on " << running.Url() << std::endl;
    int received = 0;
    // Once a signal is taken, leaving this block destroys the server before main returns 0.
    sigwait(&stopSignals, &received);
  } catch (const server::StartError& error) {
    std::cerr << "tarvelon-server: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
