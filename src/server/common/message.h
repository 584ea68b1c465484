#pragma once

#include <map>
#include <string>

namespace server {

/// An HTTP request, as far as the services care.
struct Request {
  std::string method = "POST";
  std::string path;    // decoded, without the query
  std::string ticket;  // from "Authorization: Bearer TICKET"
  std::string peer;    // the address that sent it, for the limits that each address gets
  std::string body;
  std::map<std::string, std::string> form;  // the fields of a URL-encoded body
};

struct Response {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

}  // namespace server
