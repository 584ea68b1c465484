// Puts the server under the load of an audience and of players, on this machine only, and prints what it stood.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <latch>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "server/server.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds ANSWER_PATIENCE{5};
constexpr std::chrono::seconds SLOW_LINE_INTERVAL{3};
constexpr const char* CHANNEL = "Loadtester";

/// One of this machine's many loopback addresses, from 127.1.0.0 on, each a network of its own to the server,
/// which gives each network only a share of a channel's viewers and of new accounts.
std::uint32_t Neighbour(std::uint32_t index) {
  return (127u << 24 | 1u << 16) + index;
}

/// One keep-alive connection that sends a request and waits for its whole answer.
class Connection {
 public:
  explicit Connection(int port) : port(port) {}
  /// Sends from `address` from the next request on.
  void From(std::uint32_t address) {
    Close();
    source = address;
  }
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  /// The status, or nothing when the server closed, refused or did not answer in time.
  std::optional<int> Post(const std::string& path, const std::string& body, std::string& answer,
                          const std::string& ticket = "", const char* type = "application/json") {
    for (int attempt = 0; attempt < 2; ++attempt) {
      // A kept connection may have been closed by the server meanwhile; a fresh one may not.
      const bool fresh = socket < 0;
      if (fresh && !Open()) return std::nullopt;
      std::string request = fmt::format(
          "POST {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}\r\n{}", path, port,
          type, body.size(), ticket.empty() ? "" : "Authorization: Bearer " + ticket + "\r\n", body);
      if (const auto status = Exchange(request, answer)) return status;
      Close();
      if (fresh) return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  bool Open() {
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{ANSWER_PATIENCE.count(), 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (source != 0) {
      sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(source)}};
      if (bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
        Close();
        return false;
      }
    }
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      Close();
      return false;
    }
    return true;
  }

  void Close() {
    if (socket >= 0) close(socket);
    socket = -1;
    buffer.clear();
  }

  std::optional<int> Exchange(const std::string& request, std::string& answer) {
    if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return {};
    std::size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (!Receive()) return {};
    }
    const std::string head = buffer.substr(0, headEnd);
    std::string lower = head;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t lengthAt = lower.find("\r\ncontent-length:");
    const std::size_t length = lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 17));
    while (buffer.size() < headEnd + 4 + length) {
      if (!Receive()) return {};
    }
    answer = buffer.substr(headEnd + 4, length);
    buffer.erase(0, headEnd + 4 + length);
    const int status = std::stoi(head.substr(9, 3));
    if (lower.find("\r\nconnection: close") != std::string::npos) Close();
    return status;
  }

  bool Receive() {
    char chunk[16384];
    const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int port;
  std::uint32_t source = 0;  // 0: the system's choice
  int socket = -1;
  std::string buffer;
};

/// Connections that dribble a request's head, one line every few seconds, and open again whenever they are cut.
class SlowSockets {
 public:
  SlowSockets(int port, int count) : port(port), sockets(static_cast<std::size_t>(count), -1) {
    thread = std::jthread([this](const std::stop_token& stop) { Dribble(stop); });
  }
  ~SlowSockets() {
    thread.request_stop();
    thread.join();
    for (const int socket : sockets) {
      if (socket >= 0) close(socket);
    }
  }

  /// Waits until all are open, or a few seconds have passed.
  void AwaitOpen() const {
    for (const auto until = Clock::now() + std::chrono::seconds(10); open < sockets.size() && Clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  std::size_t Open() const { return open; }
  int Reopened() const { return reopened; }

 private:
  void Dribble(const std::stop_token& stop) {
    for (int line = 0; !stop.stop_requested(); ++line) {
      std::size_t nowOpen = 0;
      for (int& socket : sockets) {
        if (stop.stop_requested()) return;
        if (socket >= 0 && Cut(socket)) {
          close(socket);
          socket = -1;
          ++reopened;
        }
        if (socket < 0) socket = Connect();
        if (socket < 0) continue;
        const std::string text = line == 0 ? fmt::format("POST /viewer/state HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n", port)
                                           : fmt::format("X-Line-{}: waiting\r\n", line);
        send(socket, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ++nowOpen;
        open = std::max<std::size_t>(open, nowOpen);
      }
      for (auto until = Clock::now() + SLOW_LINE_INTERVAL; Clock::now() < until && !stop.stop_requested();) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }

  /// Whether the server has closed it or answered it.
  static bool Cut(int socket) {
    pollfd watched{.fd = socket, .events = POLLIN};
    return poll(&watched, 1, 0) > 0;
  }

  int Connect() const {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // A server whose queue is full leaves a connection waiting, which must not hold up the others.
    const timeval patience{0, 200'000};
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    close(socket);
    return -1;
  }

  int port;
  std::vector<int> sockets;
  std::atomic<std::size_t> open = 0;
  std::atomic<int> reopened = 0;
  std::jthread thread;
};

struct Figures {
  Json ToJson(double seconds) {
    std::ranges::sort(latencies);
    const auto percentile = [&](double share) {
      if (latencies.empty()) return 0.0;
      const auto at = static_cast<std::size_t>(share * static_cast<double>(latencies.size() - 1));
      return std::round(latencies[at] * 100) / 100;
    };
    return {{"perSecond", std::round(static_cast<double>(latencies.size()) / seconds)},
            {"p50Ms", percentile(0.5)},
            {"p99Ms", percentile(0.99)},
            {"maxMs", percentile(1)},
            {"failed", failed}};
  }

  std::vector<double> latencies;  // milliseconds, of the requests answered with success
  int failed = 0;
};

/// Runs `clients` loops of `request` for `seconds`, each after its `prepare`, and gathers their figures.
Json Measure(int clients, double seconds, const std::function<void(int, Connection&)>& prepare,
             const std::function<bool(int, Connection&)>& request, int port) {
  std::vector<Figures> each(static_cast<std::size_t>(clients));
  std::latch ready(clients + 1);
  std::atomic<bool> going = true;
  std::vector<std::jthread> threads;
  for (int index = 0; index < clients; ++index) {
    threads.emplace_back([&, index] {
      Connection connection(port);
      prepare(index, connection);
      ready.arrive_and_wait();
      Figures& figures = each[static_cast<std::size_t>(index)];
      while (going) {
        const auto start = Clock::now();
        if (!request(index, connection)) {
          ++figures.failed;
          continue;
        }
        figures.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  ready.arrive_and_wait();
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  going = false;
  threads.clear();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  Figures all;
  for (Figures& figures : each) {
    all.latencies.insert(all.latencies.end(), figures.latencies.begin(), figures.latencies.end());
    all.failed += figures.failed;
  }
  return all.ToJson(elapsed);
}

struct Settings {
  int viewers = 200;
  int players = 64;
  int slow = 1000;
  double seconds = 5;
};

Json Run(const Settings& settings, int port) {
  // The streamer's game polls its channel, which would otherwise expire.
  std::string channelId = "load-channel-" + std::to_string(Clock::now().time_since_epoch().count());
  const std::string form = "channelId=" + channelId;
  std::jthread streamer([&](const std::stop_token& stop) {
    Connection connection(port);
    std::string answer;
    connection.Post("/channel/create", form + "&streamer=" + CHANNEL, answer, "", "application/x-www-form-urlencoded");
    while (!stop.stop_requested()) {
      connection.Post("/channel/update", form, answer, "", "application/x-www-form-urlencoded");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  std::vector<std::string> tokens(static_cast<std::size_t>(settings.viewers));
  // Viewers, players and new devices each come from addresses of their own.
  constexpr std::uint32_t PLAYERS_FROM = 1 << 12, DEVICES_FROM = 1 << 13;
  // Each viewer joins once, and keeps its token for the later measurements.
  const auto join = [&](int index, Connection& connection) {
    connection.From(Neighbour(static_cast<std::uint32_t>(index)));
    if (!tokens[static_cast<std::size_t>(index)].empty()) return;
    std::string answer;
    const Json body = {{"channel", CHANNEL}, {"name", fmt::format("viewer {}", index)}};
    connection.Post("/viewer/join", body.dump(), answer);
    const Json joined = Json::parse(answer, nullptr, false);
    if (joined.is_object()) tokens[static_cast<std::size_t>(index)] = joined.value("token", "");
  };
  const auto poll = [&](int index, Connection& connection) {
    std::string answer;
    const Json body = {{"channel", CHANNEL}, {"token", tokens[static_cast<std::size_t>(index)]}};
    return connection.Post("/viewer/state", body.dump(), answer) == 200;
  };
  const auto noPreparation = [](int, Connection&) {};
  std::atomic<std::uint32_t> logins = 0;
  const auto logIn = [&](int index, Connection& connection) {
    const std::uint32_t login = logins++;
    connection.From(Neighbour(DEVICES_FROM + login));
    std::string answer;
    const Json body = {{"titleId", "tarvelon"},
                       {"deviceId", fmt::format("load-device-{}-{}", index, login)},
                       {"deviceModel", "PC"},
                       {"os", "Linux"},
                       {"createAccount", true}};
    return connection.Post("/client/login/device", body.dump(), answer) == 200;
  };
  std::vector<std::string> tickets(static_cast<std::size_t>(settings.players));
  const auto logInOnce = [&](int index, Connection& connection) {
    connection.From(Neighbour(PLAYERS_FROM + static_cast<std::uint32_t>(index)));
    std::string answer;
    const Json body = {{"titleId", "tarvelon"},
                       {"deviceId", fmt::format("load-player-{}", index)},
                       {"deviceModel", "PC"},
                       {"os", "Linux"},
                       {"createAccount", true}};
    connection.Post("/client/login/device", body.dump(), answer);
    const Json loggedIn = Json::parse(answer, nullptr, false);
    if (loggedIn.is_object()) tickets[static_cast<std::size_t>(index)] = loggedIn.value("ticket", "");
  };
  const std::string script =
      Json{{"name", "OnPushGameResults"}, {"args", {{"tweetCoins", 1}, {"highScore", 5}}}}.dump();
  const auto runScript = [&](int index, Connection& connection) {
    std::string answer;
    return connection.Post("/client/script", script, answer, tickets[static_cast<std::size_t>(index)]) == 200;
  };

  const auto measureAll = [&] {
    return Json{
        {"polls", Measure(settings.viewers, settings.seconds, join, poll, port)},
        {"logins", Measure(settings.players, settings.seconds, noPreparation, logIn, port)},
        {"scripts", Measure(settings.players, settings.seconds, logInOnce, runScript, port)},
    };
  };
  Json report = {{"viewers", settings.viewers}, {"players", settings.players}, {"quiet", measureAll()}};
  if (settings.slow > 0) {
    const SlowSockets slow(port, settings.slow);
    slow.AwaitOpen();
    Json underSiege = measureAll();
    underSiege["slowSocketsOpen"] = slow.Open();
    underSiege["slowSocketsCut"] = slow.Reopened();
    report["withSlowSockets"] = underSiege;
  }
  return report;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  CLI::App app("Loads a server of its own on this machine with viewers, players and slow connections.",
               "tarvelon-load");
  app.add_option("--viewers", settings.viewers, "Viewers that poll their channel without pause (at most 500)")
      ->check(CLI::Range(1, 500));
  app.add_option("--players", settings.players, "Players that log in or run scripts without pause")
      ->check(CLI::Range(1, 500));
  app.add_option("--slow", settings.slow, "Connections that send a line of a request's head every 3 seconds")
      ->check(CLI::Range(0, 4000));
  app.add_option("--seconds", settings.seconds, "How long each measurement lasts")->check(CLI::Range(0.5, 60.0));
  CLI11_PARSE(app, argc, argv);

  // Every connection of either side is a file on this process.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  std::string pattern = (std::filesystem::temp_directory_path() / "tarvelon-load-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  Json report;
  try {
    const server::Server running({.database = folder / "load.db", .log = [](const std::string&) {}});
    const std::string& url = running.Url();
    report = Run(settings, std::stoi(url.substr(url.rfind(':') + 1)));
  } catch (const server::StartError& error) {
    std::cerr << "tarvelon-load: " << error.what() << "\n";
    std::filesystem::remove_all(folder);
    return 1;
  }
  std::filesystem::remove_all(folder);
  std::cout << report.dump(2) << "\n";
  return 0;
}
