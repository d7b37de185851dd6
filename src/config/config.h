// The little state that outlives a run: the stored login (config.json) and
// the last creation request (last_create.json), in one per-user directory.
#pragma once

#include <cstdint>
#include <optional>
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

// The home directory (platform::homeDir) joined with ".brivon". Never the
// working directory: without a home it fails with homeDir()'s message.
Result<std::string> defaultConfigDir();

class Store {
 public:
  explicit Store(std::string dir);
  // A store without a directory (no home could be found): every operation
  // that touches a file fails with `why`, load() included.
  explicit Store(Error why);

  const std::string& dir() const { return dir_; }
  std::string configPath() const;
  std::string lastCreatePath() const;

  // An unreadable or absent file is an empty Config, not an error.
  Result<Config> load() const;
  // The stored login, for a command that needs one: load()'s failure, or
  // "未登录，请先执行 brivon login" when there is no token.
  Result<Config> loadLogin() const;
  // Refuses a token with a control character, before touching any file:
  // "令牌含有控制字符，拒绝保存".
  Status save(const Config& cfg) const;
  // Whether save() can land, checked before a login asks for a code: creates
  // the directory as save() does ("创建配置目录失败: %w"), then checks that
  // config.json could be replaced there, leaving an existing one as it is
  // ("write <path>: Is a directory", "write <path>: Permission denied").
  Status checkWritable() const;
  // Deletes config.json only; an absent file is an error.
  Status clear() const;

  Status saveLastCreate(const json::Value& request) const;
  // Always an object on success.
  Result<json::Value> loadLastCreate() const;

  // The stored token; not logged in is an error (as loadLogin()).
  Result<std::string> getToken() const;

 private:
  Status ensureDir() const;

  std::string dir_;
  std::optional<Error> unavailable_;
};

}  // namespace brivon::config
