// The sandbox's HTTP surface without the HTTP server: one request in, one
// reply out. Stubs first, then the login pages, code images, admin paths
// and the backend's endpoints; every non-admin request is journaled.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/admin/admin.h"
#include "sandbox/domain/backend.h"

namespace brivon::sandbox {

struct HttpRequest {
  std::string method;
  std::string path;
  std::string query;  // after "?", still encoded
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  std::string header(const std::string& name) const;  // case-insensitive
};

struct HttpReply {
  int status = 200;
  std::string contentType = "application/json;charset=UTF-8";
  std::string body;
  int delayMs = 0;
  bool drop = false;
};

class Service {
 public:
  // `baseUrl`: how clients reach the sandbox, e.g. http://127.0.0.1:41234.
  Service(Backend& backend, std::string baseUrl)
      : backend_(backend), baseUrl_(std::move(baseUrl)) {}

  HttpReply handle(const HttpRequest& req);

 private:
  HttpReply route(const HttpRequest& req);
  HttpReply admin(const HttpRequest& req);

  Backend& backend_;
  const std::string baseUrl_;
  Journal journal_;
  Stubs stubs_;
};

// application/x-www-form-urlencoded (also a query string) into a map.
std::map<std::string, std::string> parseForm(const std::string& text);

// The login page: the code image and the confirm form.
std::string loginPageHtml(const std::string& sceneKey);
std::string confirmedPageHtml(bool known);

}  // namespace brivon::sandbox
