#include "server/http/listener.h"

// Before the event library, which uses std::exchange without it.
#include <utility>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/common/errors.h"
#include "server/common/router.h"

namespace server {
namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using ErrorCode = beast::error_code;

constexpr std::size_t MAX_HEAD_BYTES = 8 * 1024;
constexpr std::size_t MAX_BODY_BYTES = 16 * 1024;
// What the connection may hold unread beyond the request in progress, for a client that sends the next one early.
constexpr std::size_t MAX_BUFFERED_BYTES = 64 * 1024;
// For the head and the body together, from their first byte: the largest request is 24 KB, which even a poor mobile
// link carries in a few seconds, while a client that dribbles its request must not keep it open at will.
constexpr std::chrono::seconds REQUEST_DEADLINE{5};
// Between one answer and the next request's first byte. An idle connection costs only its socket.
constexpr std::chrono::seconds IDLE_ALLOWANCE{10};
// After a refusal, what the client still sends is read and dropped for this long, so that closing with it unread
// does not reset the connection before the client has read why.
constexpr std::chrono::seconds LINGER{1};
// When the process is out of files, accepting waits for connections to close.
constexpr std::chrono::milliseconds ACCEPT_PAUSE{50};
constexpr int EVENT_THREADS = 4;
// Database handlers run one at a time; the others wait on the database's lock, and those stalled by a request hook
// on that, so there are enough that a few stalls leave the rest working.
constexpr int DATABASE_WORKERS = 16;
constexpr int QUICK_WORKERS = 4;
// The pages load nothing from elsewhere. Their sprites are cut from SVG sheets that carry their own styles.
constexpr const char* CONTENT_POLICY = "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'";
constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

/// Undoes %XX, and in forms "+" for a space. A "%" not followed by two hex digits stays as it is.
std::string Decoded(std::string_view text, bool plusIsSpace) {
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 2 < text.size() && digit(text[at + 1]) >= 0 && digit(text[at + 2]) >= 0) {
      decoded += static_cast<char>(digit(text[at + 1]) * 16 + digit(text[at + 2]));
      at += 2;
    } else {
      decoded += plusIsSpace && text[at] == '+' ? ' ' : text[at];
    }
  }
  return decoded;
}

/// Adds the fields of "a=1&b=2" that `form` does not have yet.
void ReadForm(std::string_view text, std::map<std::string, std::string>& form) {
  while (!text.empty()) {
    const std::string_view field = text.substr(0, text.find('&'));
    text.remove_prefix(std::min(text.size(), field.size() + 1));
    if (field.empty()) continue;
    const std::size_t equals = field.find('=');
    form.emplace(Decoded(field.substr(0, equals), true),
                 equals == std::string_view::npos ? "" : Decoded(field.substr(equals + 1), true));
  }
}

/// An IPv4 client of a dual-stack port reads as IPv4.
net::ip::address Unmapped(const net::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
  return address;
}

std::optional<net::ip::address> ReadAddress(std::string_view text) {
  ErrorCode error;
  const net::ip::address address = net::ip::make_address(std::string(Trimmed(text)), error);
  if (error) return std::nullopt;
  return Unmapped(address);
}

using Head = http::request_parser<http::string_body>::value_type;

std::string Field(const Head& head, std::string_view name) {
  const auto found = head.find(name);
  return found == head.end() ? "" : std::string(found->value());
}

/// Accepts connections, reads requests on a few threads and hands each whole one to a pool of workers.
class Service {
 public:
  Service(const Options& options, Router& router);
  ~Service();

  const std::string& Url() const { return url; }

 private:
  template <class Stream>
  friend class Session;

  /// What a connection's requests are believed to come from.
  struct Caller {
    std::string peer;
    bool fromProxy = false;
  };

  void Bind(const Options& options);
  void Accept();
  template <class Stream, class... Arguments>
  void Open(tcp::socket socket, Arguments&&... arguments);

  /// Nothing, or why a request is not for this server. `peer` becomes the address that the request is believed
  /// to come from.
  std::optional<ApiError> Admit(const Head& head, const Caller& connection, std::string& peer) const;
  /// Runs on a worker, and may block.
  Response Answer(const Request& request);
  net::thread_pool& WorkersFor(const Request& request) {
    return router.UsesDatabase(request) ? databaseWorkers : quickWorkers;
  }
  bool Stopping() const { return stopped; }

  Router& router;
  std::function<Fault(const Request&)> requestHook;
  std::optional<net::ip::address> proxy;
  std::vector<std::string> ownHosts;  // empty: any, for a server that listens beyond this machine
  std::string url;

  std::optional<ssl::context> tls;  // before the connections, which use it
  net::io_context events{EVENT_THREADS};
  tcp::acceptor acceptor{net::make_strand(events)};
  net::steady_timer acceptPause{acceptor.get_executor()};
  net::thread_pool databaseWorkers{DATABASE_WORKERS};
  net::thread_pool quickWorkers{QUICK_WORKERS};
  std::vector<std::thread> eventThreads;

  std::atomic<bool> stopped = false;
  std::mutex stopMutex;
  std::condition_variable stopSignal;
};

/// One connection, from its first byte to its close. It lives as long as an operation of its own is pending, on a
/// strand of its own, so its steps never run at the same time.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
 public:
  static constexpr bool SECURE = !std::is_same_v<Stream, beast::tcp_stream>;

  template <class... Arguments>
  Session(Service& service, Service::Caller connection, Arguments&&... arguments)
      : service(service), connection(std::move(connection)), stream(std::forward<Arguments>(arguments)...) {}

  void Start() {
    if constexpr (SECURE) {
      Tcp().expires_after(REQUEST_DEADLINE);
      stream.async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](ErrorCode error) {
        if (!error) self->AwaitRequest();
      });
    } else {
      AwaitRequest();
    }
  }

 private:
  beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream); }

  void AwaitRequest() {
    if (buffer.size() > 0) return ReadHead();
    Tcp().expires_after(IDLE_ALLOWANCE);
    stream.async_read_some(buffer.prepare(MAX_HEAD_BYTES),
                           [self = this->shared_from_this()](ErrorCode error, std::size_t bytes) {
                             if (error) return self->Close();
                             self->buffer.commit(bytes);
                             self->ReadHead();
                           });
  }

  void ReadHead() {
    parser.emplace();
    parser->header_limit(MAX_HEAD_BYTES);
    parser->body_limit(MAX_BODY_BYTES);
    // One deadline, which every read of this request's head and body counts against.
    Tcp().expires_after(REQUEST_DEADLINE);
    http::async_read_header(stream, buffer, *parser,
                            [self = this->shared_from_this()](ErrorCode error, std::size_t) { self->OnHead(error); });
  }

  void OnHead(ErrorCode error) {
    if (error) return Fail(error);
    const Head& head = parser->get();
    if (auto refusal = service.Admit(head, connection, peer)) return Refuse(*refusal);
    // The length of what comes is known before it is read, and a compressed body could inflate without limit.
    const bool bodiless = head.method() == http::verb::get || head.method() == http::verb::head;
    if (head.count(http::field::transfer_encoding) > 0 || head.count(http::field::content_encoding) > 0 ||
        (!bodiless && head.count(http::field::content_length) == 0)) {
      return Refuse(ApiError(errors::INVALID_PARAMETERS, "A body must be sent as it is, with its Content-Length."));
    }
    if (parser->is_done()) return OnBody({});
    if (beast::iequals(Field(head, "Expect"), "100-continue")) {
      net::async_write(stream, net::buffer(CONTINUE), [self = this->shared_from_this()](ErrorCode error, std::size_t) {
        if (error) return self->Close();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(stream, buffer, *parser,
                     [self = this->shared_from_this()](ErrorCode error, std::size_t) { self->OnBody(error); });
  }

  void OnBody(ErrorCode error) {
    if (error) return Fail(error);
    if (service.Stopping()) return Close();
    Request request = ToRequest(parser->get());
    keepAlive = parser->get().keep_alive();
    head = parser->get().method() == http::verb::head;
    net::thread_pool& workers = service.WorkersFor(request);
    net::post(workers, [self = this->shared_from_this(), request = std::move(request)] {
      Response response = self->service.Answer(request);
      net::post(self->stream.get_executor(),
                [self, response = std::move(response)]() mutable { self->Send(std::move(response)); });
    });
  }

  /// A request cut off by its deadline, or by the client, gets no answer.
  void Fail(ErrorCode error) {
    if (error == http::error::header_limit || error == http::error::body_limit ||
        error == http::error::buffer_overflow) {
      return Refuse(ApiError(errors::TOO_LARGE, "The request is too large."));
    }
    const bool malformed = error.category() == http::make_error_code(http::error::bad_target).category() &&
                           error != http::error::end_of_stream && error != http::error::partial_message;
    if (!malformed) return Close();
    Refuse(ApiError(errors::INVALID_PARAMETERS, "The request is not understood."));
  }

  Request ToRequest(Head& from) const {
    constexpr std::string_view BEARER = "Bearer ";
    const std::string authorization = Field(from, "Authorization");
    const std::string_view target = from.target();
    const std::size_t query = target.find('?');
    Request request{.method = from.method() == http::verb::head ? "GET" : std::string(from.method_string()),
                    .path = Decoded(target.substr(0, query), false),
                    .ticket = authorization.starts_with(BEARER) ? authorization.substr(BEARER.size()) : "",
                    .peer = peer,
                    .body = std::move(from.body())};
    if (query != std::string_view::npos) ReadForm(target.substr(query + 1), request.form);
    if (Field(from, "Content-Type").starts_with("application/x-www-form-urlencoded")) {
      ReadForm(request.body, request.form);
    }
    return request;
  }

  void Send(Response response) {
    answer = {};
    answer.version(11);
    // A status that no client could read is the handler's fault, and answered as one.
    const bool readable = response.status >= 100 && response.status <= 599;
    answer.result(readable ? static_cast<unsigned>(response.status) : 500u);
    answer.set(http::field::content_type, response.contentType);
    answer.set("Content-Security-Policy", CONTENT_POLICY);
    answer.set("X-Content-Type-Options", "nosniff");
    answer.set(http::field::cache_control, "no-cache");
    answer.keep_alive(keepAlive && !service.Stopping());
    if (head) {
      answer.content_length(response.body.size());
    } else {
      answer.body() = std::move(response.body);
      answer.prepare_payload();
    }
    Tcp().expires_after(REQUEST_DEADLINE);
    http::async_write(stream, answer, [self = this->shared_from_this()](ErrorCode error, std::size_t) {
      if (error) return self->Close();
      if (!self->answer.keep_alive()) return self->Close(self->lingers);
      self->AwaitRequest();
    });
  }

  /// Answers with the error and closes the connection, whose stream may be in the middle of a request.
  void Refuse(const ApiError& error) {
    keepAlive = false;
    head = false;
    lingers = true;
    Send(error.ToResponse());
  }

  void Close(bool linger = false) {
    if constexpr (SECURE) {
      Tcp().expires_after(LINGER);
      stream.async_shutdown([self = this->shared_from_this()](ErrorCode) { self->Tcp().close(); });
    } else {
      ErrorCode ignored;
      Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
      if (!linger) return;
      Tcp().expires_after(LINGER);
      Drain();
    }
  }

  void Drain() {
    buffer.clear();
    stream.async_read_some(buffer.prepare(MAX_HEAD_BYTES),
                           [self = this->shared_from_this()](ErrorCode error, std::size_t) {
                             if (!error) self->Drain();
                           });
  }

  Service& service;
  const Service::Caller connection;
  Stream stream;
  beast::flat_buffer buffer{MAX_BUFFERED_BYTES};
  std::optional<http::request_parser<http::string_body>> parser;
  http::response<http::string_body> answer;
  std::string peer;  // of the request in progress
  bool keepAlive = false;
  bool head = false;
  bool lingers = false;
};

Service::Service(const Options& options, Router& router) : router(router), requestHook(options.requestHook) {
  if (!options.proxy.empty()) {
    proxy = ReadAddress(options.proxy);
    if (!proxy) throw StartError(fmt::format("The proxy \"{}\" is not an IP address.", options.proxy));
  }
  if (!options.certificate.empty() || !options.privateKey.empty()) {
    tls.emplace(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    ErrorCode certificateError, keyError;
    tls->use_certificate_chain_file(options.certificate.string(), certificateError);
    tls->use_private_key_file(options.privateKey.string(), ssl::context::pem, keyError);
    if (certificateError || keyError) {
      throw StartError(fmt::format("Cannot use the certificate \"{}\" with the key \"{}\".",
                                   options.certificate.string(), options.privateKey.string()));
    }
  }
  Bind(options);
  Accept();
  for (int index = 0; index < EVENT_THREADS; ++index) eventThreads.emplace_back([this] { events.run(); });
}

Service::~Service() {
  {
    const std::lock_guard lock(stopMutex);
    stopped = true;
  }
  stopSignal.notify_all();
  net::post(acceptor.get_executor(), [this] {
    acceptor.close();
    acceptPause.cancel();
  });
  // Connections take no new request from here on, so the workers run out of work.
  databaseWorkers.join();
  quickWorkers.join();
  events.stop();
  for (std::thread& thread : eventThreads) thread.join();
}

void Service::Bind(const Options& options) {
  const auto fail = [&] {
    return StartError(fmt::format("Cannot listen on {}:{}. The port may be in use, or the address not this machine's.",
                                  options.host, options.port));
  };
  ErrorCode error;
  tcp::resolver resolver(events);
  const auto found = resolver.resolve(options.host, std::to_string(options.port), tcp::resolver::passive, error);
  if (error || found.empty()) throw fail();
  const tcp::endpoint endpoint = *found.begin();
  acceptor.open(endpoint.protocol(), error);
  if (error) throw fail();
  // Not SO_REUSEPORT, with which a second server would silently share the port.
  acceptor.set_option(net::socket_base::reuse_address(true));
  if (endpoint.address().is_v6()) acceptor.set_option(net::ip::v6_only(false), error);
  acceptor.bind(endpoint, error);
  // As many as the system lets wait: an audience votes all at once.
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) throw fail();

  const int port = acceptor.local_endpoint().port();
  const bool ipv6 = options.host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + options.host + "]" : options.host;
  url = fmt::format("{}://{}:{}", tls ? "https" : "http", host, port);
  if (endpoint.address().is_loopback()) {
    // A page on another site whose name is pointed at this machine would otherwise reach the server as its own.
    for (const std::string& name : {std::string("localhost"), std::string("127.0.0.1"), std::string("[::1]"), host}) {
      ownHosts.push_back(Lower(fmt::format("{}:{}", name, port)));
    }
  }
}

void Service::Accept() {
  acceptor.async_accept(net::make_strand(events), [this](ErrorCode error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !acceptor.is_open()) return;
    if (error) {
      acceptPause.expires_after(ACCEPT_PAUSE);
      acceptPause.async_wait([this](ErrorCode paused) {
        if (!paused) Accept();
      });
      return;
    }
    if (tls) {
      Open<beast::ssl_stream<beast::tcp_stream>>(std::move(socket), *tls);
    } else {
      Open<beast::tcp_stream>(std::move(socket));
    }
    Accept();
  });
}

template <class Stream, class... Arguments>
void Service::Open(tcp::socket socket, Arguments&&... arguments) {
  ErrorCode error;
  const tcp::endpoint remote = socket.remote_endpoint(error);
  if (error) return;
  socket.set_option(tcp::no_delay(true), error);
  const net::ip::address address = Unmapped(remote.address());
  Caller connection{.peer = address.to_string(), .fromProxy = proxy && *proxy == address};
  std::make_shared<Session<Stream>>(*this, std::move(connection), std::move(socket),
                                    std::forward<Arguments>(arguments)...)
      ->Start();
}

std::optional<ApiError> Service::Admit(const Head& head, const Caller& connection, std::string& peer) const {
  peer = connection.peer;
  std::string host = Field(head, "Host");
  bool forwarded = false;
  if (connection.fromProxy) {
    // Each proxy adds the address that it was reached from at the end; only the last is the one that ours saw.
    std::string_view hops;
    const auto [first, end] = head.equal_range("X-Forwarded-For");
    for (auto field = first; field != end; ++field) hops = field->value();
    const std::size_t comma = hops.rfind(',');
    if (const auto believed = ReadAddress(comma == std::string_view::npos ? hops : hops.substr(comma + 1))) {
      peer = believed->to_string();
      forwarded = true;
      if (const std::string named = Field(head, "X-Forwarded-Host"); !named.empty()) host = named;
    }
  }
  // What the proxy forwards was addressed to it, and a page cannot add that header without asking first, which the
  // server never allows.
  if (!forwarded && !ownHosts.empty() && std::ranges::find(ownHosts, Lower(host)) == ownHosts.end()) {
    return ApiError(errors::FOREIGN, "This server answers only requests addressed to this machine.");
  }
  // Browsers name the page that sends a request; the game sends none. A page may read what it gets, but only its
  // own server's pages may change anything.
  const std::string origin = Lower(Field(head, "Origin"));
  const bool changes = head.method() != http::verb::get && head.method() != http::verb::head;
  if (changes && head.count(http::field::origin) > 0 && origin != "http://" + Lower(host) &&
      origin != "https://" + Lower(host)) {
    return ApiError(errors::FOREIGN, "Requests from another site's pages are refused.");
  }
  return std::nullopt;
}

Response Service::Answer(const Request& request) {
  const Fault fault = requestHook ? requestHook(request) : Fault{};
  if (fault.stall.count() > 0) {
    std::unique_lock lock(stopMutex);
    stopSignal.wait_for(lock, fault.stall, [this] { return stopped.load(); });
  }
  if (!fault.answer) return router.Handle(request);
  if (fault.carryOut) router.Handle(request);
  return *fault.answer;
}

}  // namespace

struct Listener::Port {
  Port(const Options& options, Router& router) : service(options, router) {}
  Service service;
};

Listener::Listener(const Options& options, Router& router) : port(std::make_unique<Port>(options, router)) {}

Listener::~Listener() = default;

const std::string& Listener::Url() const {
  return port->service.Url();
}

}  // namespace server
