// The real brivon-sandbox as a child process for the journey tests: started
// on a free port (--port 0; a later --port among the extra arguments wins), its base URL read from its first line of output, stopped
// at the end (SIGTERM). Also a small JSON caller for the steps a test
// makes without brivon (a second user's login, direct requests), which
// over HTTPS (--tls) trusts the certificate named by trust().
#pragma once

#include <httplib.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/process.h"

namespace brivon::e2e {

class SandboxService {
 public:
  explicit SandboxService(std::vector<std::string> extraArgs = {"--auto-confirm"}) {
    platform::ChildOptions options;
    options.argv = {BRIVON_SANDBOX_BINARY, "--port", "0"};
    options.argv.insert(options.argv.end(), extraArgs.begin(), extraArgs.end());
    options.output = platform::ChildStream::Pipe;
    Result<platform::Child> child = platform::Child::start(options);
    if (!child.ok()) throw std::runtime_error("cannot start brivon-sandbox");
    child_.emplace(std::move(*child));
    // The first line is the base URL alone.
    url_ = child_->readOutputLine();
    child_->closeOutput();
    if (url_.rfind("http://127.0.0.1:", 0) != 0 && url_.rfind("https://127.0.0.1:", 0) != 0) {
      child_->terminate();
      throw std::runtime_error("no base URL: " + url_);
    }
  }
  ~SandboxService() { child_->terminate(); }
  SandboxService(const SandboxService&) = delete;
  SandboxService& operator=(const SandboxService&) = delete;

  const std::string& url() const { return url_; }

  // The certificate call() and tokenFor() trust over HTTPS (PEM).
  void trust(const std::string& certFile) { certFile_ = certFile; }

  // POSTs `body` (or GETs when null) and returns the whole envelope.
  nlohmann::json call(const std::string& path, const nlohmann::json& body,
                      const std::string& token = "") const {
    httplib::Client client = connect();
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Access-Token", token);
    auto res = body.is_null() ? client.Get(path.c_str(), headers)
                              : client.Post(path.c_str(), headers, body.dump(),
                                            "application/json;charset=UTF-8");
    if (!res) throw std::runtime_error("no answer from the sandbox for " + path);
    return nlohmann::json::parse(res->body);
  }

  // Logs in as `nickname` through the login page's form, as a browser
  // would, and returns the token.
  std::string tokenFor(const std::string& nickname) const {
    const std::string key = call("/cli/login/qrcode", nlohmann::json::object())["data"]["sceneKey"];
    httplib::Client client = connect();
    auto confirmed =
        client.Post("/cli/login/confirm", httplib::Params{{"key", key}, {"nickname", nickname}});
    if (!confirmed || confirmed->status != 200) throw std::runtime_error("confirm failed");
    return call("/cli/login/status?key=" + key, nullptr)["data"]["token"];
  }

 private:
  httplib::Client connect() const {
    httplib::Client client(url_);
    if (!certFile_.empty()) client.set_ca_cert_path(certFile_.c_str());
    return client;
  }

  std::optional<platform::Child> child_;
  std::string url_;
  std::string certFile_;
};

}  // namespace brivon::e2e
