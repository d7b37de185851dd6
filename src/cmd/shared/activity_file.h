// The JSON files the commands read with --file: the activity files of
// create and update, the form file of fields, the answers file of sign.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "json/json.h"

namespace brivon::cmd {

// Reads a file the user names with --file as any JSON value. Fails with
// `readFailed` + the system's message when the file cannot be read, with
// `parseFailed` + the parser's message when it is not JSON.
Result<json::Value> readJSONFile(const std::string& path, std::string_view readFailed,
                                 std::string_view parseFailed);

// Reads an activity file that must hold one JSON object:
// "读取JSON文件失败: %w" / "解析JSON文件失败: %w". A file holding the
// literal null is refused like any other non-object.
Result<json::Value> readActivityFile(const std::string& path);

}  // namespace brivon::cmd
