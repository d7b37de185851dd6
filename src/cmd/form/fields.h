// fields: shows an activity's sign-up form and changes it one field at a
// time (add, remove, rename) or replaces it whole from a JSON file. Every
// change sends the complete form back.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "client/client.h"
#include "cmd/context.h"
#include "model/activity_records.h"

namespace brivon::cmd {

// Honoured in this order: file, rename (with a positive remove), remove,
// add, else the listing.
struct FieldsOptions {
  std::string activityID;   // strict: "活动ID必须是数字" when not a number
  std::string add;          // a field definition "字段名:类型[:选项1,选项2]"
  std::int64_t remove = 0;  // 1-based position; 0 or less: no removal
  std::string rename;       // the new name of field `remove`, as typed
  std::string file;         // replaces the whole form; nothing else is done
  bool optional = false;    // the added field is optional
  bool json = false;        // the form call's data as received; no change with it
};

cli::Command fieldsCommand(Context& ctx);

// The form from /activity/getSignListMore's fieldList (none: empty).
// "获取填表项失败: %w" when the call fails, "解析填表项失败: %w" when its
// data does not read.
Result<std::vector<model::SignListDetail>> fetchFields(client::Client& c, std::int64_t id);

// "活动 ID: %d 的填表项 (共 %d 个)", the separator, then one line per field
// ("  1. 姓名  [文本] (必填)") with the options of a choice field's
// `content` under it, or "  暂无填表项".
void printFields(std::ostream& out, std::int64_t id,
                 const std::vector<model::SignListDetail>& fields);

// Refused before anything is sent: a --rename without a positive --remove
// (and no --file).
inline constexpr std::string_view kRenameNeedsPosition =
    "--rename 需配合 --remove 指定要改名的填表项序号，如: --remove 1 --rename \"新名称\"";

// --json together with a change (--file, --add, a positive --remove) fails
// with "--json 不能与 --add、--remove、--file 同时使用" before anything is
// sent.
Status runFields(Context& ctx, const FieldsOptions& opts);

}  // namespace brivon::cmd
