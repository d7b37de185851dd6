/*
 * Turns a file into JSON in two steps, reading and then parsing, and puts the caller's own prefix
 * before the error of whichever step failed.
 */
#include "cmd/shared/activity_file.h"

#include "platform/platform.h"

namespace brivon::cmd {

Result<json::Value> readJSONFile(const std::string& path, std::string_view readFailed,
                                 std::string_view parseFailed) {
  Result<std::string> content = platform::readFile(path);
  if (!content.ok()) return wrap(readFailed, content.error());
  Result<json::Value> value = json::parse(*content);
  if (!value.ok()) return wrap(parseFailed, value.error());
  return value;
}

Result<json::Value> readActivityFile(const std::string& path) {
  Result<json::Value> value = readJSONFile(path, "读取JSON文件失败: ", "解析JSON文件失败: ");
  if (!value.ok()) return value;
  // An array or a bare number parses well but stops here, so callers can look up keys directly.
  if (!value->is_object()) {
    const char* kind = value->is_null() ? "null" : value->type_name();
    return Error{std::string("解析JSON文件失败: 文件内容不是 JSON 对象 (") + kind + ")"};
  }
  return value;
}

}  // namespace brivon::cmd
