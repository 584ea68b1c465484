/*
 * Tests which port the local server takes when it is started repeatedly, and that a start fails
 * when the database is in use. PortHolder occupies ports to force the fallback, and each data
 * folder stands for one installation with its own remembered port.
 */
#include "app/local_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/temporary_folder.h"

namespace TarvelonRunner::test {
namespace {

/// Holds a loopback port, as another program would.
class PortHolder {
 public:
  explicit PortHolder(int wanted = 0) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(wanted), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(socket, 1) != 0) {
      throw std::runtime_error("cannot hold a port");
    }
    socklen_t length = sizeof address;
    // With a wanted port of 0 the system picks a free one, which only getsockname reveals.
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  PortHolder(const PortHolder&) = delete;
  ~PortHolder() { close(socket); }

  int socket;
  int port = 0;
};

int PortOf(const server::Server& server) {
  return std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
}

int StartAndStop(const test_support::TemporaryFolder& data, int preferredPort) {
  // The server is a temporary, destroyed at the end of the statement, so its port is free for the
  // next start.
  return PortOf(*StartLocalServer(data.path.string(), {}, preferredPort));
}

TEST(LocalServer, KeepsOnePortAcrossStartsAndFallsBackWhenItIsTaken) {
  const test_support::TemporaryFolder data;
  // The holder is gone when the lambda returns, which leaves a port number that was free a moment
  // ago.
  const int preferred = [] { return PortHolder().port; }();
  EXPECT_EQ(StartAndStop(data, preferred), preferred);
  EXPECT_EQ(StartAndStop(data, preferred), preferred);

  const test_support::TemporaryFolder other;
  // Held by pointer so that the port can be given up halfway through the test.
  auto taken = std::make_unique<PortHolder>(preferred);
  const int fallback = StartAndStop(other, preferred);
  EXPECT_NE(fallback, preferred);
  taken.reset();
  EXPECT_EQ(StartAndStop(other, preferred), fallback) << "a link that was shared goes on working";

  // Now the remembered port is the taken one, so the server is expected to return to the preferred
  // port and stay there.
  const PortHolder fallbackTaken(fallback);
  EXPECT_EQ(StartAndStop(other, preferred), preferred);
  EXPECT_EQ(StartAndStop(other, preferred), preferred);
}

TEST(LocalServer, AFaultOtherThanThePortIsReported) {
  const test_support::TemporaryFolder data;
  // Has to stay alive during the second start, or nothing would hold the database.
  const auto running = StartLocalServer(data.path.string());
  // The same database, which the running server holds.
  EXPECT_THROW(StartLocalServer(data.path.string()), server::StartError);
}

}  // namespace
}  // namespace TarvelonRunner::test
