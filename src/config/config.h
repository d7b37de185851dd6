// The little state that outlives a run: the stored login (config.json) and
// the last creation request (last_create.json), in one per-user directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "base/error.h"
#include "json/json.h"
#include "model/record.h"

namespace brivon::config {

// The stored login. Only Token is ever read back; the rest is written at
// login for the user's information. Nothing is omitted when empty.
struct Config {
  std::string Token;  // empty: not logged in
  std::string ServerURL;
  std::string AppID;
  std::int64_t UserID = 0;
  std::string Nickname;

  static constexpr std::string_view kRecordName = "Config";
  static constexpr auto kFields = std::make_tuple(
      model::field("token", &Config::Token), model::field("server_url", &Config::ServerURL),
      model::field("app_id", &Config::AppID), model::field("user_id", &Config::UserID),
      model::field("nickname", &Config::Nickname));
};

// The home directory joined with ".brivon"; ".brivon" under the working
// directory when the home is unknown.
std::string defaultConfigDir();

class Store {
 public:
  explicit Store(std::string dir);

  const std::string& dir() const { return dir_; }
  std::string configPath() const;
  std::string lastCreatePath() const;

  // An unreadable or absent file is an empty Config, not an error.
  Result<Config> load() const;
  Status save(const Config& cfg) const;
  // Deletes config.json only; an absent file is an error.
  Status clear() const;

  Status saveLastCreate(const json::Value& request) const;
  // Always an object on success.
  Result<json::Value> loadLastCreate() const;

  // `flagToken` when given, else the stored token; not logged in is an error.
  Result<std::string> getToken(const std::string& flagToken) const;

 private:
  Status ensureDir() const;

  std::string dir_;
};

}  // namespace brivon::config
