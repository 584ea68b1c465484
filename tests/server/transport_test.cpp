/*
 * Tests a running server's connection handling from outside, through real connections on the
 * loopback address. RawSocket sends exact bytes, so a request can stop halfway or share a
 * connection with another, while Send makes whole requests with chosen headers. The fixture
 * creates the channel "Host" before each test, and Viewers() reads back which joins took effect.
 * Tests that change options do so before Start(), and create the channel again if they go on to
 * use it.
 */
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "server/harness.h"

namespace server::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;
using testing::HasSubstr;

const std::string CHANNEL_ID = "0123456789abcdef0123456789abcdef";

/// A connection that says only what the test tells it to.
class RawSocket {
 public:
  // Inside the class, `socket` names the member, so the system call needs its leading `::`.
  explicit RawSocket(int port) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      throw std::runtime_error("Cannot connect to the server.");
    }
  }
  ~RawSocket() { close(socket); }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  // The server may already have closed its end. MSG_NOSIGNAL turns that into an ignored error,
  // where a SIGPIPE would end the whole test program.
  void Say(const std::string& text) const { send(socket, text.data(), text.size(), MSG_NOSIGNAL); }
  /// Whether the server has closed the connection, or answered on it.
  bool Heard() const {
    // A timeout of zero makes this a glance, not a wait. End of file counts as readable too, which
    // is how a closed connection shows. Nothing is read, so a later Listen() still gets it all.
    pollfd watched{.fd = socket, .events = POLLIN};
    return poll(&watched, 1, 0) > 0;
  }
  /// What the server sends until it has sent `count` answers' heads, or a second of silence.
  std::string Listen(int count) const {
    std::string heard;
    pollfd watched{.fd = socket, .events = POLLIN};
    // Counting over everything heard so far finds a status line that was split between two reads.
    // The second of silence starts afresh with each read, so it does not limit the total time.
    while (Count(heard, "HTTP/1.1 ") < count && poll(&watched, 1, 1000) > 0) {
      char chunk[4096];
      const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      heard.append(chunk, static_cast<std::size_t>(got));
    }
    // Let the last answer's body arrive as well.
    if (poll(&watched, 1, 100) > 0) {
      char chunk[4096];
      const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
      if (got > 0) heard.append(chunk, static_cast<std::size_t>(got));
    }
    return heard;
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

 private:
  int socket;
};

class Transport : public ServerTest {
 protected:
  // CreateChannel() posts to the server, so the base class must have it running by now.
  Transport() { CreateChannel(); }

  int Port() const { return std::stoi(running->Url().substr(running->Url().rfind(':') + 1)); }
  void CreateChannel() const {
    Anonymous().PostForm("/channel/create", {{"streamer", "Host"}, {"channelId", CHANNEL_ID}});
  }
  Json Viewers() const { return Anonymous().PostForm("/channel/update", {{"channelId", CHANNEL_ID}}).json["viewers"]; }
  /// A viewer's request to join, but for the last `missing` bytes of its body, which are spaces.
  std::string JoinRequest(const std::string& name, std::size_t missing) const {
    // Content-Length counts the missing bytes, so the server goes on waiting for them. JSON allows
    // trailing spaces, so the body stays valid once they come. With `missing` 0 the request is
    // complete.
    const std::string body = Json{{"channel", "Host"}, {"name", name}}.dump();
    return "POST /viewer/join HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port()) +
           "\r\nContent-Length: " + std::to_string(body.size() + missing) + "\r\n\r\n" + body;
  }
  /// A request with the headers given, by HTTP.
  Reply Send(const std::string& path, const httplib::Headers& headers, const Json& body = Json::object()) const {
    httplib::Client client(running->Url());
    const auto result = client.Post(path, headers, body.dump(), "application/json");
    // Without an answer there is no result to read, so the caller gets a default Reply.
    if (!result) return {};
    // Parsing without exceptions lets a test look at an answer that is not JSON, such as a page,
    // through its status and text.
    return {result->status, result->body, Json::parse(result->body, nullptr, false)};
  }
};

TEST_F(Transport, SlowAndIdleConnectionsDelayNobody) {
  // Far more than there are workers, each dribbling a request or saying nothing at all.
  std::vector<std::unique_ptr<RawSocket>> idle, slow;
  // RawSocket can be neither copied nor moved, so the vectors hold pointers. The connections stay
  // open until the test ends.
  for (int index = 0; index < 200; ++index) idle.push_back(std::make_unique<RawSocket>(Port()));
  for (int index = 0; index < 64; ++index) {
    slow.push_back(std::make_unique<RawSocket>(Port()));
    // Twenty characters end at "POST /viewer/join HT", in the middle of the request line. The "x"
    // added in each round never ends that line, so these requests stay incomplete.
    slow.back()->Say(JoinRequest("slow", 0).substr(0, 20));
  }
  const Client player = Player();
  for (int round = 0; round < 20; ++round) {
    for (const auto& socket : slow) socket->Say("x");
    ASSERT_EQ(player.Coins(), 0);
    EXPECT_EQ(Anonymous(Neighbour(round))
                  .Post("/viewer/join", {{"channel", "Host"}, {"name", "viewer " + std::to_string(round)}})
                  .status,
              200);
  }
  // All were answered before the slow ones reached their deadline, while they were still open.
  for (const auto& socket : slow) EXPECT_FALSE(socket->Heard());
  for (const auto& socket : idle) EXPECT_FALSE(socket->Heard());
  // Only the twenty complete joins count. None of the 64 slow requests named "slow" may have added
  // a viewer.
  EXPECT_EQ(Viewers().size(), 20u);
}

TEST_F(Transport, ARequestThatTakesLongerThanItsDeadlineIsCutAndChangesNothing) {
  // A byte at a time keeps the connection busy, but the request as a whole has five seconds.
  const struct {
    const char* name;
    std::string start;
    std::string dribble;
  } cases[] = {
      {"a slow head", "POST /viewer/join HTTP/1.1\r\n", "X-Waiting: x\r\n"},
      {"a slow body", JoinRequest("slow body", 100), " "},
  };
  std::vector<std::unique_ptr<RawSocket>> sockets;
  for (const auto& each : cases) {
    sockets.push_back(std::make_unique<RawSocket>(Port()));
    sockets.back()->Say(each.start);
  }
  const auto start = steady_clock::now();
  // A duration of zero stands for "not cut yet", both in the loop's condition and in the checks
  // after it.
  std::vector<steady_clock::duration> cutAfter(std::size(cases));
  while (steady_clock::now() - start < seconds(9) && std::ranges::count(cutAfter, steady_clock::duration{}) > 0) {
    std::this_thread::sleep_for(milliseconds(250));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
      // Keeps the first time at which the connection was found cut.
      if (cutAfter[index] != steady_clock::duration{}) continue;
      if (sockets[index]->Heard()) {
        cutAfter[index] = steady_clock::now() - start;
      } else {
        // One piece every 250 milliseconds is far too slow to finish in time: the body's 100
        // missing spaces would take 25 seconds, and the head never gets the blank line that ends
        // it.
        sockets[index]->Say(cases[index].dribble);
      }
    }
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(cases[index].name);
    // The limits leave room around five seconds for the 250 millisecond steps and a busy machine.
    // A connection that was never cut still has zero here, and fails this check.
    EXPECT_GT(cutAfter[index], seconds(4));
    EXPECT_LT(cutAfter[index], seconds(8));
  }
  // The slow body already held its complete JSON, lacking only spaces, and still must not have
  // been acted on.
  EXPECT_TRUE(Viewers().empty());
}

TEST_F(Transport, AConnectionCarriesRequestsInTurnAndIsToldToSendItsBody) {
  const RawSocket socket(Port());
  const std::string body = Json{{"channel", "Host"}}.dump();
  // The head stops before its blank line, so that the second use can add an Expect header to it.
  const std::string head = "POST /viewer/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port()) +
                           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  // Two at once, then one that waits to be asked for its body, as a client of large bodies does.
  socket.Say(head + "\r\n" + body + "GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port()) + "\r\n\r\n");
  // Both requests went out in one piece, so the server must keep what follows the first body and
  // read it as the next request.
  const std::string two = socket.Listen(2);
  EXPECT_EQ(RawSocket::Count(two, "HTTP/1.1 200"), 1) << two;
  EXPECT_LT(two.find("HTTP/1.1 200"), two.find("HTTP/1.1 404")) << two;
  socket.Say(head + "Expect: 100-continue\r\n\r\n");
  // The interim answer has a status line of its own, so Listen(1) returns on it while the body is
  // still unsent.
  EXPECT_THAT(socket.Listen(1), testing::StartsWith("HTTP/1.1 100 Continue"));
  socket.Say(body);
  EXPECT_THAT(socket.Listen(1), HasSubstr("\"streamer\":\"Host\""));
}

TEST_F(Transport, OnlyThisMachinesNamesAndPagesReachALoopbackServer) {
  const std::string port = std::to_string(Port());
  const struct {
    std::string host;
    std::string origin;  // empty: none, as the game sends
    int status;
  } cases[] = {
      {"127.0.0.1:" + port, "", 200},
      {"localhost:" + port, "http://localhost:" + port, 200},
      {"LocalHost:" + port, "http://localhost:" + port, 200},
      {"[::1]:" + port, "http://[::1]:" + port, 200},
      {"rebound.example:" + port, "", 403},
      {"rebound.example:" + port, "http://rebound.example:" + port, 403},
      {"127.0.0.1:1", "", 403},
      {"127.0.0.1", "", 403},
      {"", "", 403},
      {"127.0.0.1:" + port, "http://elsewhere.example", 403},
      {"127.0.0.1:" + port, "http://localhost:" + port, 403},
      {"127.0.0.1:" + port, "null", 403},
  };
  // Numbers the viewers, so that each accepted join has a new name. A refused one leaves its name
  // to the next case.
  int joined = 0;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.host + " from " + each.origin);
    httplib::Headers headers = {{"Host", each.host}};
    // An empty Origin header would differ from having none, so it is left out altogether.
    if (!each.origin.empty()) headers.emplace("Origin", each.origin);
    const Reply reply =
        Send("/viewer/join", headers, {{"channel", "Host"}, {"name", "viewer " + std::to_string(joined)}});
    EXPECT_EQ(reply.status, each.status);
    if (reply.status == 200) ++joined;
    if (each.status == 403) {
      EXPECT_EQ(reply.Code(), 2008);
      EXPECT_THAT(reply.text, testing::AnyOf(HasSubstr("this machine"), HasSubstr("another site")));
    }
  }
  // Four cases expect 200, so four viewers should be there. A refused request that still joined
  // would make the count too high.
  EXPECT_EQ(Viewers().size(), static_cast<std::size_t>(joined));

  // Reading is refused only for a foreign name: the page may be opened from anywhere that links to it.
  httplib::Client client(running->Url());
  EXPECT_EQ(client.Get("/watch", {{"Host", "rebound.example:" + port}})->status, 403);
  EXPECT_EQ(client.Get("/watch", {{"Origin", "http://elsewhere.example"}})->status, 200);
}

TEST_F(Transport, TheProxysForwardedAddressIsBelievedOnlyFromTheProxy) {
  std::string peer;
  // Creating the channel passes through this hook too, so only the path under test is noted. The
  // empty Fault lets the request go on as usual.
  options.requestHook = [&](const Request& request) {
    if (request.path == "/viewer/state") peer = request.peer;
    return Fault{};
  };
  const struct {
    const char* proxy;
    httplib::Headers headers;
    const char* peer;
    int status;
  } cases[] = {
      {"", {{"X-Forwarded-For", "203.0.113.7"}}, "127.0.0.1", 200},
      {"127.0.0.2", {{"X-Forwarded-For", "203.0.113.7"}}, "127.0.0.1", 200},
      {"127.0.0.1", {}, "127.0.0.1", 200},
      {"127.0.0.1", {{"X-Forwarded-For", "203.0.113.7"}}, "203.0.113.7", 200},
      {"127.0.0.1", {{"X-Forwarded-For", "10.0.0.1, 203.0.113.7"}}, "203.0.113.7", 200},
      {"127.0.0.1", {{"X-Forwarded-For", "10.0.0.1"}, {"X-Forwarded-For", " 2001:db8::5 "}}, "2001:db8::5", 200},
      {"127.0.0.1", {{"X-Forwarded-For", "somewhere"}}, "127.0.0.1", 200},
      {"::ffff:127.0.0.1", {{"X-Forwarded-For", "203.0.113.7"}}, "203.0.113.7", 200},
      // What the proxy forwards was addressed to the proxy, under the name that the public knows.
      {"127.0.0.1",
       {{"X-Forwarded-For", "203.0.113.7"}, {"Host", "tarvelon.example"}, {"Origin", "https://tarvelon.example"}},
       "203.0.113.7",
       200},
      {"127.0.0.1",
       {{"X-Forwarded-For", "203.0.113.7"},
        {"Host", "127.0.0.1"},
        {"X-Forwarded-Host", "tarvelon.example"},
        {"Origin", "https://tarvelon.example"}},
       "203.0.113.7",
       200},
      {"127.0.0.1",
       {{"X-Forwarded-For", "203.0.113.7"}, {"Host", "tarvelon.example"}, {"Origin", "https://elsewhere.example"}},
       "",
       403},
      {"127.0.0.2", {{"X-Forwarded-For", "203.0.113.7"}, {"Host", "tarvelon.example"}}, "", 403},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.peer) + " via " + each.proxy);
    options.proxy = each.proxy;
    Start();
    CreateChannel();
    // Otherwise the address from the case before could pass for this one's, or hide that a refused
    // request never reached the hook.
    peer.clear();
    EXPECT_EQ(Send("/viewer/state", each.headers, {{"channel", "Host"}}).status, each.status);
    EXPECT_EQ(peer, each.peer);
  }
  // The proxy has to be given as an address. A host name stops the server from starting.
  options.proxy = "proxy.example";
  EXPECT_THROW(Start(), StartError);
}

TEST_F(Transport, ViewersAreAnsweredWhileTheDatabaseIsBusy) {
  std::atomic<bool> loggingIn = false, loggedIn = false;
  options.requestHook = [&](const Request& request) {
    if (request.path == "/client/login/device") loggingIn = true;
    return Fault{};
  };
  Start();
  CreateChannel();

  // Another program holds the database's file, so a login waits for it while it holds the server's lock.
  sqlite3* other = nullptr;
  sqlite3_open(options.database.c_str(), &other);
  // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  // The thread is joined when `login` is destroyed at the end of the test, so the lock must be
  // released before then or the join waits on a blocked login.
  std::jthread login([&] {
    Anonymous().Post("/client/login/device", {{"titleId", "tarvelon"}, {"deviceId", "d"}, {"createAccount", true}});
    loggedIn = true;
  });
  while (!loggingIn) std::this_thread::yield();
  // The hook runs as the request comes in, before the login is done. The pause gives it time to
  // reach the locked database.
  std::this_thread::sleep_for(milliseconds(100));
  for (int viewer = 0; viewer < 10; ++viewer) {
    EXPECT_EQ(Anonymous(Neighbour(viewer))
                  .Post("/viewer/join", {{"channel", "Host"}, {"name", "v" + std::to_string(viewer)}})
                  .status,
              200);
  }
  // Shows that the login was still waiting during all ten joins. Had it finished, they would prove
  // nothing.
  EXPECT_FALSE(loggedIn);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST_F(Transport, HttpsServesAsHttpDoes) {
  // These paths are relative, so the test has to run from the folder that contains `tests`.
  options.certificate = "tests/fixtures/server/certificate.pem";
  options.privateKey = "tests/fixtures/server/key.pem";
  Start();
  ASSERT_THAT(running->Url(), testing::StartsWith("https://"));
  httplib::SSLClient client("127.0.0.1", Port());
  // The fixture's certificate is used only to encrypt here; who issued it is not checked.
  client.enable_server_certificate_verification(false);
  const auto page = client.Get("/watch");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
  const auto login = client.Post(
      "/client/login/device", R"({"titleId": "tarvelon", "deviceId": "d", "createAccount": true})", "application/json");
  ASSERT_TRUE(login);
  // A ticket shows that a request's body gets through over TLS as well, not just a plain GET.
  EXPECT_TRUE(Json::parse(login->body).contains("ticket")) << login->body;
}

}  // namespace
}  // namespace server::test
