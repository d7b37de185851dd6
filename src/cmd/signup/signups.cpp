#include "cmd/signup/signups.h"

#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/heading_rule.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "cmd/signup/export_file.h"
#include "cmd/signup/sign_pages.h"
#include "cmd/signup/signup_sheet.h"
#include "cmd/signup/signup_workbook.h"
#include "cmd/signup/xlsx_library.h"

namespace brivon::cmd {

cli::Command signupsCommand(Context& ctx) {
  // --format is a word on the command line and an ExportFormat past it.
  struct Input {
    SignupsOptions opts;
    std::string format;
  };
  auto input = std::make_shared<Input>();
  return {
      "signups [activityId]",
      "查看活动报名列表",
      "查看某个活动的报名列表。\n\n示例:\n  brivon signups 45480\n"
      "  brivon signups 45480 -p 2 -s 20",
      cli::ArgRule::exactly(1),
      {
          cli::bound("page", 'p', input->opts.page, "页码", "1"),
          cli::bound("size", 's', input->opts.size, "每页条数", "20"),
          cli::bound("all", 0, input->opts.all, "获取全部报名记录（每页200条，忽略 --page 和 --size）"),
          cli::bound("format", 0, input->format,
                     "输出格式: table、csv、json 或 xlsx（xlsx 为 Excel/WPS 工作簿，须配合 -o；"
                     "csv 中以 = + - @ 开头的单元格前加单引号，防止表格软件当作公式执行）",
                     "table", {"table", "csv", "json", "xlsx"}),
          cli::bound("output", 'o', input->opts.output,
                     "写入文件而不是标准输出（csv 文件带 UTF-8 BOM）"),
          flags::json(input->opts.json),
      },
      [&ctx, input](const cli::Invocation& inv) {
        SignupsOptions opts = input->opts;
        opts.activityID = inv.args[0];
        auto format = parseExportFormat(input->format);
        if (!format.ok()) return Status(format.error());
        opts.format = *format;
        return runSignups(ctx, opts);
      }};
}

namespace {

Status checkOptions(const SignupsOptions& opts) {
  if (opts.json && (opts.all || opts.format != ExportFormat::Table || !opts.output.empty())) {
    return Error{"--json 不能与 --all、--format、-o 同时使用"};
  }
  if (opts.format == ExportFormat::Xlsx && opts.output.empty()) {
    return Error{"xlsx 工作簿不能输出到终端，请用 -o 指定文件，例如 -o 报名.xlsx"};
  }
  return Status::Ok();
}

// A progress line on standard error while an export reads its pages, only
// where a person watches it.
PageProgress progressOn(Context& ctx) {
  if (!ctx.stderrIsTerminal()) return nullptr;
  return [&ctx](std::int64_t page, std::int64_t pages) {
    ctx.rawErr << "\r  正在获取报名记录: 第 " << page << "/" << pages << " 页" << std::flush;
  };
}

// The page asked for, or with --all every page; `arrived` hears of each
// page of --all as fetchAllSignPages tells it.
Result<model::SignListPage> fetchListing(Context& ctx, client::Client& c, std::int64_t id,
                                         const SignupsOptions& opts,
                                         const PageArrival& arrived = nullptr) {
  if (!opts.all) return fetchSignPage(c, id, opts.page, opts.size, /*showRawData=*/true);
  PageProgress progress = progressOn(ctx);
  auto all = fetchAllSignPages(c, id, progress, arrived);
  if (progress) ctx.rawErr << "\n";
  return all;
}

// The export's sheet. With --all each page's records are read as the page
// arrives, while later pages are still on their way, rather than all of
// them after the last.
Result<PageSheet> fetchSheet(Context& ctx, client::Client& c, std::int64_t id,
                             const SignupsOptions& opts) {
  std::map<std::int64_t, std::vector<std::optional<Signup>>> ahead;
  std::mutex aheadLock;  // pages are read on several threads at once
  auto listing = fetchListing(ctx, c, id, opts,
                              [&](std::int64_t page, const model::SignListPage& answer) {
                                auto read = readSignups(answer.PageInfo.List);
                                std::lock_guard<std::mutex> lock(aheadLock);
                                ahead[page] = std::move(read);
                              });
  if (!listing.ok()) return listing.error();
  if (!opts.all) return sheetOfPage(*listing);
  // The records kept are those of pages 1, 2, ... in order; pages read
  // after the first short one are left out.
  const std::size_t kept = listing->PageInfo.List.size();
  std::vector<std::optional<Signup>> read;
  read.reserve(kept);
  for (auto& [page, records] : ahead) {
    if (read.size() >= kept) break;
    std::move(records.begin(), records.end(), std::back_inserter(read));
  }
  // Should the pages read ahead not add up to the records kept, the kept
  // records are read again rather than trusted to line up.
  if (read.size() != kept) read = readSignups(listing->PageInfo.List);
  return sheetOfSignups(listing->FieldList, std::move(read));
}

void printRecords(std::ostream& out, const std::vector<json::Document>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto s = readSignup(records[i]);
    if (!s) {
      out << "  " << i + 1 << ". 解析失败\n";
      continue;
    }
    out << "  " << i + 1 << ". [" << text::displayValue(s->signer.text) << "] [订单"
        << text::displayValue(s->orderID.text) << "]";
    if (!s->index.text.empty()) out << " (#" << text::displayValue(s->index.text) << ")";
    if (!s->time.text.empty()) out << "  " << text::displayValue(s->time.text);
    out << "\n";
    for (const auto& a : s->answers) {
      out << "     " << text::displayValue(a.label) << ": " << text::displayValue(a.cell.text)
          << "\n";
    }
  }
}

// The listing: heading, count line and one entry per record. The heading
// stands before the list call, so a failing call is reported under it.
Status printListing(Context& ctx, std::ostream& out, client::Client& c, std::int64_t id,
                    const SignupsOptions& opts) {
  auto detail = api::fetchDetail(c, id);
  if (!detail.ok()) return wrap("获取活动详情失败: ", detail.error());
  if (!detail->decoded.ok()) return wrap("解析活动详情失败: ", detail->decoded.error());
  const model::ActivityDetail& d = detail->record.ActivityDetail;
  out << "\n  活动: " << text::displayValue(d.Name) << " (ID: " << id << ", 报名人数: " << d.SignNum
      << ")\n"
      << kHeadingRule;
  auto listing = fetchListing(ctx, c, id, opts);
  if (!listing.ok()) return listing.error();
  const auto& records = listing->PageInfo.List;
  out << "  共 " << listing->PageInfo.Total << " 条报名记录 ";
  if (opts.all) {
    out << "(全部)\n";
  } else {
    out << "(第 " << opts.page << " 页)\n";
  }
  if (records.empty()) {
    out << "  暂无报名记录\n\n";
    return Status::Ok();
  }
  printRecords(out, records);
  out << "\n";
  return Status::Ok();
}

// The workbook export: the sheet is named after the activity, so its
// detail is read first, as the listing reads it.
Status exportWorkbook(Context& ctx, client::Client& c, std::int64_t id,
                      const SignupsOptions& opts) {
  auto detail = api::fetchDetail(c, id);
  if (!detail.ok()) return wrap("获取活动详情失败: ", detail.error());
  if (!detail->decoded.ok()) return wrap("解析活动详情失败: ", detail->decoded.error());
  auto sheet = fetchSheet(ctx, c, id, opts);
  if (!sheet.ok()) return sheet.error();
  const PageSheet& e = *sheet;
  const std::string& name = detail->record.ActivityDetail.Name;
  if (Status s = writeSignupWorkbook(opts.output, e.sheet, name); !s.ok()) return s;
  ctx.out << "  ✅ 已写入 " << e.sheet.rows.size() << " 条报名记录到 " << opts.output << "\n";
  if (e.unreadable > 0) ctx.err << e.unreadable << " 条记录解析失败\n";
  return Status::Ok();
}

}  // namespace

Status runSignups(Context& ctx, const SignupsOptions& opts) {
  if (Status s = checkOptions(opts); !s.ok()) return s;
  if (!opts.output.empty()) {
    if (Status s = checkExportTarget(opts.output); !s.ok()) return s;
  }
  if (opts.format == ExportFormat::Xlsx) {
    // A missing library is found before anything is fetched.
    if (auto lib = xlsxLibrary(); !lib.ok()) return lib.error();
  }
  Result<ClientAndID> pre = loggedInClientAndID(ctx, opts.activityID);
  if (!pre.ok()) return pre.error();

  if (opts.json) {
    auto resp = api::fetchSignListMoreRaw(pre->client, pre->id, opts.page, opts.size);
    if (!resp.ok()) return wrap("获取报名列表失败: ", resp.error());
    return printServiceData(ctx.rawOut, resp->Data);
  }

  if (opts.format == ExportFormat::Table) {
    if (opts.output.empty()) return printListing(ctx, ctx.out, pre->client, pre->id, opts);
    std::ostringstream text;
    if (Status s = printListing(ctx, text, pre->client, pre->id, opts); !s.ok()) return s;
    if (Status s = writeExportFile(opts.output, text.str()); !s.ok()) return s;
    ctx.out << "  ✅ 已写入 " << opts.output << "\n";
    return Status::Ok();
  }

  if (opts.format == ExportFormat::Xlsx) return exportWorkbook(ctx, pre->client, pre->id, opts);

  auto sheet = fetchSheet(ctx, pre->client, pre->id, opts);
  if (!sheet.ok()) return sheet.error();
  const PageSheet& e = *sheet;
  const std::string text =
      opts.format == ExportFormat::Csv ? sheetCsv(e.sheet) : sheetJson(e.sheet) + "\n";
  if (opts.output.empty()) {
    ctx.rawOut << text;
  } else {
    // A spreadsheet program on Windows reads UTF-8 only with the mark.
    const std::string bom = opts.format == ExportFormat::Csv ? "\xEF\xBB\xBF" : "";
    if (Status s = writeExportFile(opts.output, bom + text); !s.ok()) return s;
    ctx.out << "  ✅ 已写入 " << e.sheet.rows.size() << " 条报名记录到 " << opts.output << "\n";
  }
  if (e.unreadable > 0) ctx.err << e.unreadable << " 条记录解析失败\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
