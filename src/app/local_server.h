#pragma once

#include <memory>
#include <string>

#include "server/server.h"

namespace TarvelonRunner {

/// Where the game's own server listens when it can, so that a link given to the viewers of a stream is the same
/// at every start.
constexpr int LOCAL_SERVER_PORT = 8470;

/// Starts the back end inside this process, on loopback, with its database in the user's data folder. Throws an
/// exception whose message is meant for the user.
///
/// With no port in `options`, it takes the one that it had the last time, else `preferredPort`, else any that is
/// free, and remembers which.
std::unique_ptr<server::Server> StartLocalServer(const std::string& dataDirectory, server::Options options = {},
                                                 int preferredPort = 0);

}  // namespace TarvelonRunner
