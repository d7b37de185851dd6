#include <string>

#include "base/text.h"
#include "config/config.h"
#include "platform/platform.h"

namespace brivon::config {
namespace {

// Written atomically (temporary file, then rename): an interrupted save
// leaves the previous file, never a torn one. The login holds the token and
// is private to its owner.
constexpr unsigned kDirMode = 0755;
constexpr unsigned kConfigMode = 0600;
constexpr unsigned kLastCreateMode = 0644;
// Neither file is ever more than a few kilobytes; anything larger (or not a
// regular file at all) counts as unreadable.
constexpr std::size_t kMaxStoredFileBytes = std::size_t{16} << 20;

}  // namespace

Result<std::string> defaultConfigDir() {
  Result<std::string> home = platform::homeDir();
  if (!home.ok()) return home.error();
  return platform::joinPath(*home, ".brivon");
}

Store::Store(std::string dir) : dir_(std::move(dir)) {}

Store::Store(Error why) : unavailable_(std::move(why)) {}

std::string Store::configPath() const { return platform::joinPath(dir_, "config.json"); }

std::string Store::lastCreatePath() const { return platform::joinPath(dir_, "last_create.json"); }

Status Store::ensureDir() const {
  if (unavailable_) return *unavailable_;
  if (Status s = platform::makeDirs(dir_, kDirMode); !s.ok()) {
    return wrap("创建配置目录失败: ", s.error());
  }
  return Status::Ok();
}

Result<Config> Store::load() const {
  if (unavailable_) return *unavailable_;
  auto content = platform::readFile(configPath(), kMaxStoredFileBytes);
  if (!content) return Config{};
  Config cfg;
  if (Status s = model::decodeInto(*content, cfg); !s.ok()) {
    return wrap("解析配置文件失败: ", s.error());
  }
  return cfg;
}

Status Store::save(const Config& cfg) const {
  // Such a token could never be sent as a header; storing it would only
  // turn every later command into a failure.
  if (text::hasControlChar(cfg.Token)) return Error{"令牌含有控制字符，拒绝保存"};
  if (Status s = ensureDir(); !s.ok()) return s;
  // Encoding a Config cannot fail, so "序列化配置失败" has no path here.
  const std::string text = json::writeIndented(model::encode(cfg));
  return platform::writeFileAtomic(configPath(), text, kConfigMode);
}

Status Store::checkWritable() const {
  if (Status s = ensureDir(); !s.ok()) return s;
  return platform::checkReplaceable(configPath());
}

Status Store::clear() const {
  if (unavailable_) return *unavailable_;
  return platform::removeFile(configPath());
}

Status Store::saveLastCreate(const json::Value& request) const {
  if (Status s = ensureDir(); !s.ok()) return s;
  // Any generic value has a JSON text, so "序列化失败" has no path here.
  return platform::writeFileAtomic(lastCreatePath(), json::writeIndented(request), kLastCreateMode);
}

Result<json::Value> Store::loadLastCreate() const {
  if (unavailable_) return *unavailable_;
  auto content = platform::readFile(lastCreatePath(), kMaxStoredFileBytes);
  if (!content) return Error{"没有找到上次创建记录，请先执行 brivon new 或 brivon create"};
  auto value = json::parse(*content);
  if (!value) return wrap("解析上次创建记录失败: ", value.error());
  if (value->is_null()) return Error{"解析上次创建记录失败: 记录不是 JSON 对象"};
  if (!value->is_object()) {
    return Error{"解析上次创建记录失败: json: cannot unmarshal " +
                 std::string(json::kindName(value->type())) + " into value of type object"};
  }
  return value;
}

Result<Config> Store::loadLogin() const {
  Result<Config> cfg = load();
  if (!cfg) return cfg.error();
  if (cfg->Token.empty()) return Error{"未登录，请先执行 brivon login"};
  return cfg;
}

Result<std::string> Store::getToken() const {
  Result<Config> cfg = loadLogin();
  if (!cfg) return cfg.error();
  return cfg->Token;
}

}  // namespace brivon::config
