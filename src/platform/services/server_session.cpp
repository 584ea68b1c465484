#include "platform/services/server_session.h"

#include <variant>

#include "platform/http.h"
#include "platform/services/services.h"

namespace platform {
namespace {

using engine::Json;
using engine::Use;

constexpr float QUIT_GRACE = 2;  // seconds
/// Behind a request that got no answer, the next gets only this part of the time: a claim at the end of a long line
/// must not keep the player waiting for one full time-out after another.
constexpr float IMPATIENCE = 0.2f;

std::variant<Json, ServiceError> Read(const HttpResponse& response) {
  if (response.status == 0) return ServiceError{.message = response.error};
  try {
    Json answer = Json::Parse(response.body);
    if (!response.IsSuccess()) return ServiceError{answer.At("code").AsInt(), answer.At("message").AsString()};
    if (answer.IsObject()) return answer;
  } catch (const engine::ContentError&) {
    // The parser's message quotes the text, which may hold a ticket.
  }
  return ServiceError{.message = "unreadable answer with status " + std::to_string(response.status)};
}

}  // namespace

ServerSession::~ServerSession() {
  if (!line.empty()) Use<Http>().Drain(QUIT_GRACE);
}

void ServerSession::SignIn(const char* path, const Json& body, Reply reply) {
  const auto keepTicket = [this, reply](const Json& answer) {
    if (!answer["ticket"].IsString()) {
      if (reply.onError) reply.onError({.message = "the answer has no ticket"});
      return;
    }
    ticket = answer["ticket"].AsString();
    if (reply.onResult) reply.onResult(answer);
  };
  Post({path, body.Dump(), "", {reply.owner, keepTicket, reply.onError}}, timeout);
}

void ServerSession::Send(const char* path, const Json& body, Reply reply) {
  Post({path, body.Dump(), ticket, std::move(reply)}, timeout);
}

void ServerSession::SendInOrder(const char* path, const Json& body, Reply reply) {
  line.push_back({path, body.Dump(), ticket, std::move(reply)});
  if (line.size() == 1) PostFirstInLine(timeout);
}

void ServerSession::PostFirstInLine(float seconds) {
  Post(line.front(), seconds, [this](bool answered) {
    line.pop_front();
    if (!line.empty()) PostFirstInLine(answered ? timeout : timeout * IMPATIENCE);
  });
}

void ServerSession::Post(const Request& request, float seconds, std::function<void(bool)> afterwards) {
  HttpRequest http{Use<ServerAddress>().url + request.path, request.body, {"Content-Type: application/json"}, seconds};
  if (!request.ticket.empty()) http.headers.push_back("Authorization: Bearer " + request.ticket);

  Use<Http>().Send(std::move(http), *this, [reply = request.reply, afterwards](const HttpResponse& response) {
    // First, so that a handler that throws cannot hold up the line.
    if (afterwards) afterwards(response.status != 0);
    if (!reply.owner) return;
    const auto outcome = Read(response);
    if (const Json* answer = std::get_if<Json>(&outcome)) {
      if (reply.onResult) reply.onResult(*answer);
    } else if (reply.onError) {
      reply.onError(std::get<ServiceError>(outcome));
    }
  });
}

}  // namespace platform
