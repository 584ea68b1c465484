/*
 * Starts the back end inside the calling process and keeps its port steady from run to run.
 * StartLocalServer sets the database path, then tries the port noted in a file, the preferred one
 * and at last port 0, and notes the port that was really bound. A port given in the options skips
 * both the search and the note.
 */
#include "app/local_server.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/device.h"
#include "platform/files.h"

namespace TarvelonRunner {
namespace {

constexpr const char* PORT_FILE = "server-port";
constexpr int HIGHEST_PORT = 65535;

// Gives 0, meaning no remembered port, when the file is missing, does not begin with a number or
// holds one out of range.
int RememberedPort(const std::filesystem::path& file) {
  const std::optional<std::string> text = platform::ReadFile(file);
  if (!text) return 0;
  int port = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), port);
  return error == std::errc() && port > 0 && port <= HIGHEST_PORT ? port : 0;
}

int PortOf(const std::string& url) {
  return std::stoi(url.substr(url.rfind(':') + 1));
}

}  // namespace

std::unique_ptr<server::Server> StartLocalServer(const std::string& dataDirectory, server::Options options,
                                                 int preferredPort) {
  const std::filesystem::path folder = platform::Device(dataDirectory).dataFolder;
  platform::MakePrivateFolder(folder);
  options.database = folder / "accounts.sqlite";
  if (options.port != 0) return std::make_unique<server::Server>(std::move(options));

  const std::filesystem::path portFile = folder / PORT_FILE;
  std::vector<int> ports;
  for (const int port : {RememberedPort(portFile), preferredPort}) {
    // With 8470 both remembered and preferred, the list becomes 8470, 0, so a taken port is not
    // tried twice.
    if (port != 0 && std::ranges::find(ports, port) == ports.end()) ports.push_back(port);
  }
  ports.push_back(0);
  for (const int port : ports) {
    options.port = port;
    try {
      // Passed as a copy, since a failed start needs the options again for the next port.
      auto server = std::make_unique<server::Server>(options);
      // Asks the server for its port, as `port` may be 0 here; an unchanged number leaves the file
      // alone.
      if (PortOf(server->Url()) != RememberedPort(portFile)) {
        platform::ReplaceFile(portFile, std::to_string(PortOf(server->Url())));
      }
      return server;
    } catch (const server::StartError&) {
      // Another program has the port; any other fault comes back with the last, free port.
      if (port == 0) throw;
    }
  }
  return nullptr;  // not reached: the last port is always 0
}

}  // namespace TarvelonRunner
