#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "entries/inputs.h"
#include "server/server.h"

namespace fuzz {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t START = 1'750'000'000'000;  // a summer's day of 2025, in milliseconds
constexpr std::int64_t STEP = 1'000;               // what the clock moves on with each request
constexpr int RAW_TIMEOUT_SECONDS = 10;

struct Lines {
  /// The next line without its end, and false at the end of the text.
  bool Next(std::string_view& line) {
    if (text.empty()) return false;
    const size_t end = text.find('\n');
    line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
  }
  std::string_view text;
};

std::vector<std::string_view> SplitRequests(std::string_view input) {
  std::vector<std::string_view> requests;
  for (size_t start = 0;;) {
    const size_t mark = input.find("\n%%\n", start);
    requests.push_back(input.substr(start, mark == std::string_view::npos ? std::string_view::npos : mark - start));
    if (mark == std::string_view::npos) return requests;
    start = mark + 4;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      plain += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      plain += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

std::map<std::string, std::string> ReadForm(std::string_view body) {
  std::map<std::string, std::string> form;
  while (!body.empty()) {
    const std::string_view pair = body.substr(0, body.find('&'));
    body.remove_prefix(std::min(body.size(), pair.size() + 1));
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    form.emplace(Unescape(pair.substr(0, equals)), Unescape(pair.substr(equals + 1)));
  }
  return form;
}

/// Every answer, good or bad, is JSON or a page, and every failure says which one it is.
void Judge(const server::Request& request, const server::Response& response) {
  const std::string route = request.method + " " + request.path;
  if (response.contentType != "application/json") {
    if (response.status != 200) throw Fault(fmt::format("{}: status {} without a JSON body", route, response.status));
    return;
  }
  const Json answer = Json::parse(response.body, nullptr, false);
  if (!answer.is_object()) throw Fault(route + ": the answer is no JSON object");
  if (response.status == 200) return;
  if (!answer.contains("code") || !answer.contains("message") || !answer["message"].is_string()) {
    throw Fault(fmt::format("{}: status {} without code and message", route, response.status));
  }
  // Only a fault of the server's own answers 500, and a database on a sound disk never fails.
  if (response.status >= 500) throw Fault(fmt::format("{}: {} {}", route, response.status, response.body));
}

/// What the server's port answers to those bytes: they are sent, and the connection closed for writing.
std::string SendRaw(const std::string& url, std::string_view bytes) {
  const int port = std::stoi(url.substr(url.rfind(':') + 1));
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) throw std::runtime_error("no socket");
  const timeval timeout{RAW_TIMEOUT_SECONDS, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    for (size_t sent = 0; sent < bytes.size();) {
      const ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) break;
      sent += static_cast<size_t>(count);
    }
    shutdown(socket, SHUT_WR);
    char buffer[4096];
    for (ssize_t count; (count = recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, count);
  }
  close(socket);
  return answer;
}

}  // namespace

struct ServerInputs::State {
  State()
      : folder(NewFolder()),
        server(server::Options{.database = folder / "accounts.sqlite",
                               .clock = [this] { return now += STEP; },
                               .seed = 1,
                               .log =
                                   [this](const std::string& line) {
                                     const std::lock_guard lock(mutex);
                                     logged.push_back(line);
                                   }}) {
    for (const char* device : {"fuzz-player-one", "fuzz-player-two"}) {
      const Json login{{"titleId", "tarvelon"},
                       {"deviceId", device},
                       {"deviceModel", "PC"},
                       {"os", "Linux"},
                       {"createAccount", true}};
      const server::Response answer = server.Handle({.path = "/client/login/device", .body = login.dump()});
      tickets.push_back(Json::parse(answer.body).at("ticket"));
    }
  }

  /// Each server's own, so that it starts with a new database. They go with the process's folder.
  static std::filesystem::path NewFolder() {
    static int made = 0;
    return ScratchFolder() / std::to_string(++made);
  }

  std::filesystem::path folder;
  std::atomic<std::int64_t> now = START;
  std::mutex mutex;
  std::vector<std::string> logged;
  server::Server server;
  std::vector<std::string> tickets;
};

ServerInputs::ServerInputs() : state(std::make_unique<State>()) {}

ServerInputs::~ServerInputs() = default;

void ServerInputs::Serve(std::string_view input) {
  for (const std::string_view text : SplitRequests(input)) {
    Lines lines{text};
    std::string_view line;
    if (!lines.Next(line)) continue;
    if (line == "RAW") {
      const std::string answer = SendRaw(state->server.Url(), lines.text);
      // The library closes a connection that it cannot read, without a word, but what it does say is HTTP.
      if (!answer.empty() && !answer.starts_with("HTTP/1.1 ")) throw Fault("the port answered with no HTTP");
      continue;
    }
    server::Request request;
    const size_t space = line.find(' ');
    request.method = line.substr(0, space);
    request.path = space == std::string_view::npos ? "" : line.substr(space + 1);
    bool form = false;
    while (lines.Next(line) && !line.empty()) {
      if (line.starts_with("ticket: ")) {
        const std::string_view ticket = line.substr(8);
        request.ticket = ticket == "@" ? state->tickets[0] : ticket == "@@" ? state->tickets[1] : std::string(ticket);
      } else if (line == "content-type: form") {
        form = true;
      }
    }
    request.body = lines.text;
    if (form) request.form = ReadForm(request.body);
    Judge(request, state->server.Handle(request));
  }
  const std::lock_guard lock(state->mutex);
  if (!state->logged.empty()) throw Fault("the server logged a failure: " + std::exchange(state->logged, {}).front());
}

}  // namespace fuzz
