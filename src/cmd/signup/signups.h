// The signups command: one page of an activity's sign-up records, or all
// of them (--all), as the listing, as CSV or as JSON, on standard output or
// into a file, or as a workbook into a file (xlsx); or the service's own
// data of the page call (--json).
#pragma once

#include <cstdint>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"
#include "cmd/signup/export_format.h"

namespace brivon::cmd {

struct SignupsOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  std::int64_t page = 1;
  std::int64_t size = 20;
  bool all = false;              // every page, 200 records each; page and size unused
  ExportFormat format = ExportFormat::Table;
  std::string output;            // a file instead of standard output
  bool json = false;             // the page call's data as received
};

cli::Command signupsCommand(Context& ctx);

// Fails with "活动ID必须是数字", "获取活动详情失败: %w", "解析活动详情失败: %w",
// "获取报名列表失败: %w", "解析报名列表失败: %w\n原始数据: %s" (the raw
// data), "--json 不能与 --all、--format、-o 同时使用", "xlsx 工作簿不能输出
// 到终端，请用 -o 指定文件，例如 -o 报名.xlsx", "拒绝写入符号链接: %s",
// "拒绝写入: %s 不是普通文件", "无法加载 libxlsxwriter: %s" (all before any
// request) or "写入文件失败: %w". A new output file is created
// 0600; an existing one keeps its mode. The workbook's sheet is named
// after the activity, whose detail is read for it first.
// Records that cannot be read are shown as "  %d. 解析失败" in the listing;
// the exports leave them out and report "%d 条记录解析失败" on standard
// error.
Status runSignups(Context& ctx, const SignupsOptions& opts);

}  // namespace brivon::cmd
