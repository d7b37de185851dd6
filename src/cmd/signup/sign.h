// sign: signs the logged-in user up for an activity on someone's behalf,
// with answers from repeated --field values matched to the form, or ready
// made from a JSON file; without either it shows the form and how to fill
// it in.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"
#include "json/json.h"
#include "model/activity_records.h"
#include "model/sign_answers.h"

namespace brivon::cmd {

struct SignOptions {
  std::string activityID;           // strict: "活动ID必须是数字" when not a number
  std::vector<std::string> fields;  // "字段名=值" or "字段名:值", one answer each
  std::string file;                 // the answers as a JSON array; wins over `fields`
  bool json = false;                // the sign call's data alone on stdout
};

cli::Command signCommand(Context& ctx);

// The --field values as a table, a later value for a name replacing an
// earlier one. Stops at the first value without "=" or ":":
// "参数格式错误: \"<value>\"，应为 字段名=值 或 字段名:值".
Result<model::FieldValues> readFieldValues(const std::vector<std::string>& fields);

// The file's array, its elements exactly as read: "读取文件失败: %w",
// "解析JSON失败: %w" (also when the file holds no array, null included).
Result<json::Value> buildSignInfoFromFile(const std::string& path);

// "活动 %d 的填表项:", one line per field ("  1. 姓名 [文本] (必填)", with the
// fmFieldNumList options under it), then the --field usage hint.
void printSignForm(std::ostream& out, std::int64_t id,
                   const std::vector<model::SignListDetail>& form);

Status runSign(Context& ctx, const SignOptions& opts);

}  // namespace brivon::cmd
