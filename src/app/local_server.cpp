#include "app/local_server.h"

#include "platform/device.h"
#include "platform/files.h"

namespace TarvelonRunner {

std::unique_ptr<server::Server> StartLocalServer(const std::string& dataDirectory, server::Options options) {
  const std::filesystem::path folder = platform::Device(dataDirectory).dataFolder;
  platform::MakePrivateFolder(folder);
  options.database = folder / "accounts.sqlite";
  return std::make_unique<server::Server>(std::move(options));
}

}  // namespace TarvelonRunner
