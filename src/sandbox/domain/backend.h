// The stateful part of the sandbox: the service's endpoints as operations on
// one State, answered with envelopes. Thread-safe; every acknowledged change
// is in the data file (when there is one) before the envelope is returned.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "json/json.h"
#include "sandbox/domain/model.h"

namespace brivon::sandbox {

// The service's response envelope: status 1 is success.
struct Envelope {
  std::int64_t status = 1;
  std::string msg = "成功";
  json::Value data;

  static Envelope fail(std::string message, std::int64_t status = 0) {
    return Envelope{status, std::move(message), nullptr};
  }
  static Envelope success(json::Value data) { return Envelope{1, "成功", std::move(data)}; }
  bool ok() const { return status == 1; }
  std::string text() const;  // the wire form
};

// The user a confirmed login without a nickname becomes (--auto-confirm).
inline constexpr const char* kDefaultNickname = "体验用户";

class Backend {
 public:
  // `dataFile` empty: state lives in memory only.
  Backend(State initial, std::string dataFile, bool autoConfirm);

  // ---- login ----
  // Starts a login attempt; `pageBase` is the sandbox's own base URL.
  Envelope startLogin(const std::string& pageBase);
  Envelope loginStatus(const std::string& sceneKey);
  // The confirm page's form: false for an unknown scene key.
  bool confirmLogin(const std::string& sceneKey, const std::string& nickname);
  Envelope userInfo(const std::string& token);

  // ---- activity and mine endpoints (the table in backend.cpp) ----
  bool hasEndpoint(const std::string& path) const;
  // Answers the endpoint at `path` for the user `token` logged in as:
  // 404 for an unknown path, 401 without a valid token, a refusal for a
  // body that is not an object. `body` is the parsed request body.
  Envelope call(const std::string& path, const std::string& token, const json::Value& body);

  // The activity whose code image is served at /code/<key>.png: the text
  // the code stands for, or nullopt for an unknown key.
  std::optional<std::string> codeTarget(const std::string& activityKey) const;

  // Everything, as the data file holds it (GET /__admin/state).
  json::Value snapshot() const;
  // Back to an empty state (POST /__admin/reset).
  Envelope reset();

 private:
  struct Scene {
    bool confirmed = false;
    std::string token;
  };

  const User* userOf(const std::string& token) const;
  std::string issueToken(const std::string& nickname);
  Envelope persist(std::uint64_t version);

  mutable std::mutex mu_;  // guards everything below but the save state
  State state_;
  std::map<std::string, Scene> scenes_;
  std::uint64_t version_ = 0;
  bool autoConfirm_;

  std::mutex saveMu_;  // one writer of the data file at a time
  std::uint64_t savedVersion_ = 0;
  const std::string dataFile_;
};

}  // namespace brivon::sandbox
