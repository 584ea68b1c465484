#include "server/http/listener.h"

#include <fmt/format.h>
#include <httplib.h>

#include "server/common/errors.h"
#include "server/common/router.h"

namespace server {
namespace {

using Handled = httplib::Server::HandlerResponse;

constexpr std::size_t MAX_BODY_BYTES = 16 * 1024;
constexpr std::size_t THREADS = 16;
constexpr std::chrono::seconds TRANSFER_TIMEOUT{5};
constexpr int SILENT_CONNECTION_SECONDS = 2;
// The pages load nothing from elsewhere. Their sprites are cut from SVG sheets that carry their own styles.
constexpr const char* CONTENT_POLICY = "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'";

std::unique_ptr<httplib::Server> MakeServer(const Options& options) {
  if (options.certificate.empty() && options.privateKey.empty()) return std::make_unique<httplib::Server>();
  auto secure = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.privateKey.c_str());
  if (!secure->is_valid()) {
    throw StartError(fmt::format("Cannot use the certificate \"{}\" with the key \"{}\".", options.certificate.string(),
                                 options.privateKey.string()));
  }
  return secure;
}

Request ToRequest(const httplib::Request& from) {
  constexpr std::string_view BEARER = "Bearer ";
  const std::string authorization = from.get_header_value("Authorization");
  return {.method = from.method == "HEAD" ? "GET" : from.method,
          .path = from.path,
          .ticket = authorization.starts_with(BEARER) ? authorization.substr(BEARER.size()) : "",
          .peer = from.remote_addr,
          .body = from.body,
          .form = {from.params.begin(), from.params.end()}};
}

void Send(const Response& response, httplib::Response& to) {
  to.status = response.status;
  to.set_content(response.body, response.contentType);
}

/// The library caps only bodies of a stated length, and would inflate a compressed one without limit.
Handled RefuseUnboundedBody(const httplib::Request& request, httplib::Response& response) {
  // Nothing here is large enough to fetch in pieces, and a long list of ranges would multiply the answer.
  const_cast<httplib::Request&>(request).ranges.clear();

  const bool bodiless = request.method == "GET" || request.method == "HEAD";
  if (bodiless || (request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
                   !request.has_header("Content-Encoding"))) {
    return Handled::Unhandled;
  }
  Send(ApiError(errors::INVALID_PARAMETERS, "A body must be sent as it is, with its Content-Length.").ToResponse(),
       response);
  return Handled::Handled;
}

/// Gives the library's own refusals the body that every error has.
Handled ExplainError(const httplib::Request&, httplib::Response& response) {
  if (response.has_header("Content-Type")) return Handled::Unhandled;
  const ApiError error =
      response.status == errors::TOO_LARGE.status
          ? ApiError(errors::TOO_LARGE, "The request is too large.")
          : ApiError({response.status, errors::INVALID_PARAMETERS.code}, "The request is not understood.");
  Send(error.ToResponse(), response);
  return Handled::Handled;
}

}  // namespace

Listener::Listener(const Options& options, Router& router)
    : router(router), requestHook(options.requestHook), http(MakeServer(options)) {
  Configure();
  Bind(options);
  thread = std::thread([this] {
    http->listen_after_bind();
    ended = true;
  });
  // Stopping does nothing until the loop runs, so the destructor must not be able to come first.
  while (!http->is_running() && !ended) std::this_thread::yield();
}

Listener::~Listener() {
  {
    const std::lock_guard lock(stopMutex);
    stopping = true;
  }
  stopSignal.notify_all();
  http->stop();
  thread.join();
}

void Listener::Configure() {
  http->new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
  // An open connection holds a thread, and a few idle viewers would hold them all.
  http->set_keep_alive_max_count(1);
  http->set_keep_alive_timeout(SILENT_CONNECTION_SECONDS);
  http->set_read_timeout(TRANSFER_TIMEOUT);
  http->set_write_timeout(TRANSFER_TIMEOUT);
  http->set_tcp_nodelay(true);
  http->set_payload_max_length(MAX_BODY_BYTES);
  http->set_default_headers({{"Content-Security-Policy", CONTENT_POLICY},
                             {"X-Content-Type-Options", "nosniff"},
                             {"Cache-Control", "no-cache"}});
  http->set_pre_routing_handler(RefuseUnboundedBody);
  http->set_error_handler(httplib::Server::HandlerWithResponse(ExplainError));

  const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
    Send(Answer(ToRequest(request)), response);
  };
  http->Get(".*", serve);
  http->Post(".*", serve);
}

void Listener::Bind(const Options& options) {
  // Not the library's default, SO_REUSEPORT, with which a second server would silently share the port.
  http->set_socket_options([this](int created) {
    socket = created;
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  int port = options.port;
  if (port == 0) {
    port = http->bind_to_any_port(options.host);
  } else if (!http->bind_to_port(options.host, port)) {
    port = -1;
  }
  if (port < 0) {
    throw StartError(fmt::format("Cannot listen on {}:{}. The port may be in use, or the address not this machine's.",
                                 options.host, options.port));
  }
  // The library lets only five connections wait, too few for an audience that votes all at once.
  listen(socket, SOMAXCONN);

  const bool ipv6 = options.host.find(':') != std::string::npos;
  url = fmt::format("{}://{}:{}", options.certificate.empty() ? "http" : "https",
                    ipv6 ? "[" + options.host + "]" : options.host, port);
}

Response Listener::Answer(const Request& request) {
  const Fault fault = requestHook ? requestHook(request) : Fault{};
  if (fault.stall.count() > 0) {
    std::unique_lock lock(stopMutex);
    stopSignal.wait_for(lock, fault.stall, [this] { return stopping; });
  }
  if (!fault.answer) return router.Handle(request);
  if (fault.carryOut) router.Handle(request);
  return *fault.answer;
}

}  // namespace server
