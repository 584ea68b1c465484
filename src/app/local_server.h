#pragma once

#include <memory>
#include <string>

#include "server/server.h"

namespace TarvelonRunner {

/// Starts the back end inside this process, on loopback, with its database in the user's data folder. Throws an
/// exception whose message is meant for the user.
std::unique_ptr<server::Server> StartLocalServer(const std::string& dataDirectory, server::Options options = {});

}  // namespace TarvelonRunner
