#include "cmd/signup/signups.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "base/csv.h"
#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/heading_rule.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "cmd/signup/export_file.h"
#include "cmd/signup/sheet_spool.h"
#include "cmd/signup/sign_pages.h"
#include "cmd/signup/signup_sheet.h"
#include "cmd/signup/signup_workbook.h"
#include "cmd/signup/xlsx_library.h"
#include "json/json.h"
#include "platform/platform.h"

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
        // Without --format, -o's file names the format by its extension.
        if (!inv.flags.changed("format") && !opts.output.empty()) {
          if (auto named = exportFormatOfPath(opts.output)) opts.format = *named;
        }
        return runSignups(ctx, opts);
      }};
}

namespace {

Status checkOptions(Context& ctx, const SignupsOptions& opts) {
  if (opts.json && (opts.all || opts.format != ExportFormat::Table || !opts.output.empty())) {
    return Error{"--json 不能与 --all、--format、-o 同时使用"};
  }
  if (exportFormatInfo(opts.format).needsFile && opts.output.empty() && ctx.stdoutIsTerminal()) {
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

// The page asked for, or with --all every page.
Result<model::SignListPage> fetchListing(Context& ctx, client::Client& c, std::int64_t id,
                                         const SignupsOptions& opts) {
  if (!opts.all) return fetchSignPage(c, id, opts.page, opts.size, /*showRawData=*/true);
  PageProgress progress = progressOn(ctx);
  auto all = fetchAllSignPages(c, id, progress);
  if (progress) ctx.rawErr << "\n";
  return all;
}

// The export's rows, spooled page by page (sheet_spool.h): with --all each
// page's records are read into their cells on the reading's threads as the
// page arrives, and taken into the spool in page order; at most
// kPageWindow pages are held at once.
struct SpooledSheet {
  std::unique_ptr<SheetSpool> spool;
  std::size_t unreadable = 0;
  std::int64_t total = 0;      // as page 1 says
  std::size_t pageRecords = 0;  // records of the one page without --all
};

Result<SpooledSheet> spoolSheet(Context& ctx, client::Client& c, std::int64_t id,
                                const SignupsOptions& opts, SpoolCell kept, bool measured) {
  const std::string dir = opts.output.empty() ? platform::tempDir() : folderOf(opts.output);
  SpooledSheet out;
  std::map<std::int64_t, model::SignRowsPage> ahead;
  std::mutex aheadLock;  // pages are read on several threads at once
  const PageReading read = [&](std::int64_t page, api::Reply reply) -> Result<PageFacts> {
    auto answer = api::decodeSignRowsPage(std::move(reply), kept);
    if (auto failed = pageFailure(answer)) return *failed;
    PageFacts facts{answer->record.records, answer->record.total};
    std::lock_guard<std::mutex> lock(aheadLock);
    ahead[page] = std::move(answer->record);
    return facts;
  };
  const auto spool = [&](model::SignRowsPage& answer) -> Status {
    if (!out.spool) {
      std::vector<std::string> labels;
      for (const auto& field : answer.FieldList) labels.push_back(field.FieldName);
      out.spool = std::make_unique<SheetSpool>(labels, kept, measured);
      if (Status s = out.spool->open(dir); !s.ok()) return wrap("写入文件失败: ", s.error());
      out.total = answer.total;
    }
    out.unreadable += answer.unreadable;
    for (std::size_t r = 0; r < answer.rows.size(); ++r) {
      if (Status added = out.spool->add(answer.rows, r); !added.ok()) {
        return wrap("写入文件失败: ", added.error());
      }
    }
    return Status::Ok();
  };
  if (!opts.all) {
    // One page, read as the listing reads it (a total that is no integer
    // fails it), then for its cells.
    auto reply = api::fetchSignListMoreRaw(c, id, opts.page, opts.size);
    auto answer = api::decodeSignRowsPage(std::move(reply), kept);
    if (answer.ok() && (!answer->decoded.ok() || !answer->record.totalReadable)) {
      client::APIResponse again;
      again.Data = answer->data;
      auto strict = api::decodeSignListPage(std::move(again));
      if (auto failed = pageFailure(strict)) return *failed;
    }
    if (auto failed = pageFailure(answer)) return *failed;
    out.pageRecords = answer->record.records;
    if (Status s = spool(answer->record); !s.ok()) return s.error();
    return out;
  }
  const PageTaker take = [&](std::int64_t page) -> Status {
    model::SignRowsPage answer;
    {
      std::lock_guard<std::mutex> lock(aheadLock);
      auto it = ahead.find(page);
      answer = std::move(it->second);
      ahead.erase(it);
    }
    return spool(answer);
  };
  PageProgress progress = progressOn(ctx);
  Status status = forEachSignPage(c, id, progress, read, take);
  if (progress) ctx.rawErr << "\n";
  if (!status.ok()) return status.error();
  return out;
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

// The notes after an export: records left out, and a page that was not all.
void noteExport(Context& ctx, const SignupsOptions& opts, const SpooledSheet& sheet) {
  if (sheet.unreadable > 0) ctx.err << sheet.unreadable << " 条记录解析失败\n";
  if (!opts.all && sheet.total > static_cast<std::int64_t>(sheet.pageRecords)) {
    ctx.err << "  共 " << sheet.total << " 条报名记录，本次只导出第 " << opts.page << " 页的 "
            << sheet.pageRecords << " 条；导出全部请加 --all\n";
  }
}

// The workbook export: the sheet is named after the activity, so its
// detail is read first, as the listing reads it.
Status exportWorkbook(Context& ctx, client::Client& c, std::int64_t id,
                      const SignupsOptions& opts) {
  auto detail = api::fetchDetail(c, id);
  if (!detail.ok()) return wrap("获取活动详情失败: ", detail.error());
  if (!detail->decoded.ok()) return wrap("解析活动详情失败: ", detail->decoded.error());
  auto sheet = spoolSheet(ctx, c, id, opts, SpoolCell::Text, /*measured=*/true);
  if (!sheet.ok()) return sheet.error();
  const std::string& name = detail->record.ActivityDetail.Name;
  if (opts.output.empty()) {
    if (Status s = writeSignupWorkbookTo(ctx.rawOut, *sheet->spool, name); !s.ok()) return s;
  } else {
    if (Status s = writeSignupWorkbook(opts.output, *sheet->spool, name); !s.ok()) return s;
    ctx.out << "  ✅ 已写入 " << sheet->spool->rows() << " 条报名记录到 " << opts.output << "\n";
  }
  noteExport(ctx, opts, *sheet);
  return Status::Ok();
}

// The CSV or JSON text of the spooled rows, handed to `write` piece by
// piece. On a terminal the service's text goes out by the display rule
// (base/display_text.h).
Status writeSheetText(const SignupsOptions& opts, SheetSpool& spool, bool terminal,
                      const std::function<void(std::string_view)>& write) {
  const std::vector<std::string> headers = spool.headers();
  std::string piece;
  if (opts.format == ExportFormat::Csv) {
    const auto putCell = [terminal](std::string& out, std::string_view text) {
      if (terminal) {
        csv::appendCell(out, text::displayLines(text));
      } else {
        csv::appendCell(out, text);
      }
    };
    for (std::size_t i = 0; i < headers.size(); ++i) {
      if (i > 0) piece += ',';
      putCell(piece, headers[i]);
    }
    piece += "\r\n";
    write(piece);
    return spool.replay([&](const SheetSpool::Row& row) {
      piece.clear();
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) piece += ',';
        if (row[i].first) putCell(piece, row[i].second);
      }
      piece += "\r\n";
      write(piece);
      return Status::Ok();
    });
  }
  // JSON: the layout of json::writeIndented for an array of objects.
  std::vector<std::string> keys;
  for (const auto& h : headers) keys.push_back("    " + json::write(json::Document(h)) + ": ");
  bool first = true;
  Status s = spool.replay([&](const SheetSpool::Row& row) {
    piece = first ? "[\n  {" : ",\n  {";
    first = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
      piece += i > 0 ? ",\n" : "\n";
      piece += keys[i];
      if (row[i].first) {
        piece += row[i].second;
      } else {
        piece += "null";
      }
    }
    piece += "\n  }";
    write(terminal ? text::jsonForTerminal(piece) : piece);
    return Status::Ok();
  });
  if (!s.ok()) return s;
  write(first ? "[]\n" : "\n]\n");
  return Status::Ok();
}

}  // namespace

Status runSignups(Context& ctx, const SignupsOptions& opts) {
  if (Status s = checkOptions(ctx, opts); !s.ok()) return s;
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
    return printServiceData(ctx, resp->Data);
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

  const SpoolCell kept = opts.format == ExportFormat::Json ? SpoolCell::Json : SpoolCell::Text;
  auto sheet = spoolSheet(ctx, pre->client, pre->id, opts, kept, /*measured=*/false);
  if (!sheet.ok()) return sheet.error();
  SheetSpool& spool = *sheet->spool;
  if (opts.output.empty()) {
    // Every page is in: what goes out now is whole.
    const bool terminal = ctx.stdoutIsTerminal();
    if (Status s = writeSheetText(opts, spool, terminal,
                                  [&ctx](std::string_view piece) { ctx.rawOut << piece; });
        !s.ok()) {
      return s;
    }
  } else {
    ExportFile file;
    if (Status s = file.open(opts.output); !s.ok()) return s;
    // A spreadsheet program on Windows reads UTF-8 only with the mark.
    if (exportFormatInfo(opts.format).byteOrderMark) std::fputs("\xEF\xBB\xBF", file.file());
    std::FILE* f = file.file();
    Status s = writeSheetText(opts, spool, /*terminal=*/false,
                              [f](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), f); });
    if (!s.ok()) return wrap("写入文件失败: ", s.error());
    if (Status c = file.commit(); !c.ok()) return c;
    ctx.out << "  ✅ 已写入 " << spool.rows() << " 条报名记录到 " << opts.output << "\n";
  }
  noteExport(ctx, opts, *sheet);
  return Status::Ok();
}

}  // namespace brivon::cmd
