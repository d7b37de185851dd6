// The real brivon-sandbox as a child process for the journey tests: started
// on a free port, its base URL read from its first line of output, stopped
// with SIGTERM at the end. Also a small JSON caller for the steps a test
// makes without brivon (a second user's login, direct requests).
#pragma once

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace brivon::e2e {

class SandboxService {
 public:
  explicit SandboxService(std::vector<std::string> extraArgs = {"--auto-confirm"}) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<std::string> args{BRIVON_SANDBOX_BINARY};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, BRIVON_SANDBOX_BINARY, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) throw std::runtime_error("cannot start brivon-sandbox");
    // The first line is the base URL alone.
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') url_ += c;
    close(out[0]);
    if (url_.rfind("http://127.0.0.1:", 0) != 0) throw std::runtime_error("no base URL: " + url_);
  }
  ~SandboxService() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  SandboxService(const SandboxService&) = delete;
  SandboxService& operator=(const SandboxService&) = delete;

  const std::string& url() const { return url_; }

  // POSTs `body` (or GETs when null) and returns the whole envelope.
  nlohmann::json call(const std::string& path, const nlohmann::json& body,
                      const std::string& token = "") const {
    httplib::Client client(url_);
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
    httplib::Client client(url_);
    auto confirmed =
        client.Post("/cli/login/confirm", httplib::Params{{"key", key}, {"nickname", nickname}});
    if (!confirmed || confirmed->status != 200) throw std::runtime_error("confirm failed");
    return call("/cli/login/status?key=" + key, nullptr)["data"]["token"];
  }

 private:
  pid_t pid_ = 0;
  std::string url_;
};

}  // namespace brivon::e2e
