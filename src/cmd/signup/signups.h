// The signups command: one page of an activity's sign-up records, or all
// of them (--all), as the listing, as CSV or as JSON, on standard output or
// into a file, or as a workbook into a file (xlsx); or the service's own
// data of the page call (--json). The exports hold at most a few pages at
// a time, whatever the service's total says: rows go to a private file page
// by page and the output is written whole once the last page is in.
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

// Fails with "活动ID必须是数字", the detail's failures (api::kDetail, required),
// "获取报名列表失败: %w", "解析报名列表失败: %w\n原始数据: %s" (the raw
// data), "--json 不能与 --all、--format、-o 同时使用", "xlsx 工作簿不能输出
// 到终端，请用 -o 指定文件，例如 -o 报名.xlsx" (xlsx without -o while standard
// output is a terminal), "拒绝写入符号链接: %s",
// "拒绝写入: %s 不是普通文件", "无法加载 libxlsxwriter: %s" (all before any
// request) or "写入文件失败: %w". A new output file is created
// 0600; an existing one keeps its mode. The workbook's sheet is named
// after the activity, whose detail is read for it first.
// Records that cannot be read are shown as "  %d. 解析失败" in the listing;
// the exports leave them out and report "%d 条记录解析失败" on standard
// error. An export of one page (no --all) of an activity with more
// sign-ups says so on standard error: "  共 %d 条报名记录，本次只导出第 %d 页的
// %d 条；导出全部请加 --all". On a terminal the CSV and JSON exports and
// --json follow the display rule's machine form (base/display_text.h).
Status runSignups(Context& ctx, const SignupsOptions& opts);

}  // namespace brivon::cmd
