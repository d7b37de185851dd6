// signups --all / --format / -o through the real binary: the page requests
// and their stop rule, the CSV bytes and the JSON export.
#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/platform.h"
#include "support/e2e/signup_fixture.h"
#include "support/special_files.h"

namespace brivon::e2e {
namespace {

using ExportTest = SignupTest;

std::vector<std::string> numberedRecords(int from, int count) {
  std::vector<std::string> out;
  for (int i = from; i < from + count; ++i) {
    out.push_back(R"({"id":)" + std::to_string(i) + R"(,"sign_index":)" + std::to_string(i) + "}");
  }
  return out;
}

// An RFC 4180 reader: rows of cells, CRLF line ends, quoted cells.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      cell += c;
    }
  }
  EXPECT_TRUE(cell.empty() && row.empty()) << "CSV does not end with CRLF";
  return rows;
}

// After the first page, the pages the total asks for are asked together;
// the records stand in page order however the answers arrive.
TEST_F(ExportTest, AllFetchesPagesOf200UntilAShortPage) {
  answerPage(svc, 1, okEnvelope(pageData(numberedRecords(1, 200), 450)));
  answerPage(svc, 2, okEnvelope(pageData(numberedRecords(201, 200), 450)),
             std::chrono::milliseconds(300));
  answerPage(svc, 3, okEnvelope(pageData(numberedRecords(401, 50), 450)),
             std::chrono::milliseconds(100));
  RunResult r = brivon({"signups", "45480", "--all", "--format", "csv", "-p", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> asked = bodies(kSignListRoute);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], listBody(1, 200));
  std::sort(asked.begin() + 1, asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{listBody(1, 200), listBody(2, 200), listBody(3, 200)}));
  const auto rows = readCsv(r.out);
  ASSERT_EQ(rows.size(), 451u);
  for (std::size_t i = 1; i < rows.size(); ++i) ASSERT_EQ(rows[i][1], std::to_string(i));
  EXPECT_EQ(r.err, "");  // no progress line off a terminal
  EXPECT_TRUE(svc.to(kDetailRoute).empty());
  EXPECT_EQ(svc.peakInFlight(), 2);
  EXPECT_LE(svc.connections(), 2u);
}

// Ten pages: never more than four requests under way, over no more than
// four connections.
TEST_F(ExportTest, AllAsksAtMostFourPagesAtATime) {
  answerPage(svc, 1, okEnvelope(pageData(numberedRecords(1, 200), 2000)));
  for (long page = 2; page <= 10; ++page) {
    answerPage(svc, page,
               okEnvelope(pageData(numberedRecords(static_cast<int>(page - 1) * 200 + 1, 200), 2000)),
               std::chrono::milliseconds(200));
  }
  answerPage(svc, 11, okEnvelope(pageData({}, 2000)));
  RunResult r = brivon({"signups", "45480", "--all", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = readCsv(r.out);
  ASSERT_EQ(rows.size(), 2001u);
  for (std::size_t i = 1; i < rows.size(); ++i) ASSERT_EQ(rows[i][1], std::to_string(i));
  EXPECT_EQ(svc.to(kSignListRoute).size(), 11u);
  EXPECT_EQ(svc.peakInFlight(), 4);
  EXPECT_LE(svc.connections(), 4u);
}

// Pages answered out of order: the first failing page in page order fails
// the export and nothing is written; a page after the first short one
// counts for nothing, failed or not.
TEST_F(ExportTest, TheFirstFailingPageInPageOrderDecides) {
  const std::string refused = R"({"status":0,"msg":"限流","data":null})";
  const std::string broken = R"({"status":0,"msg":"第四页坏了","data":null})";
  struct Case {
    const char* name;
    std::vector<std::string> pages;  // envelopes of pages 2..5; page 1 says 1000
    int status;
    std::string message;  // of a failure
    std::size_t rows;     // of a success
  };
  auto page = [](int from, int count) {
    return okEnvelope(pageData(numberedRecords(from, count), 1000));
  };
  const Case cases[] = {
      {"page 3 fails, page 4 fails too", {page(201, 200), refused, broken, page(801, 200)}, 1,
       "获取报名列表失败: 限流", 0},
      {"only page 4 fails", {page(201, 200), page(401, 200), broken, page(801, 200)}, 1,
       "获取报名列表失败: 第四页坏了", 0},
      {"page 3 is short, page 4 fails", {page(201, 200), page(401, 50), broken, page(801, 200)},
       0, "", 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    answerPage(service, 1, page(1, 200));
    // The earliest pages answer last.
    for (long n = 2; n <= 5; ++n) {
      answerPage(service, n, c.pages[static_cast<std::size_t>(n - 2)],
                 std::chrono::milliseconds(400 - 80 * n));
    }
    answerPage(service, 6, okEnvelope(pageData({}, 1000)));
    const std::string file = (box.home() / "报名.csv").string();
    RunResult r = box.run({"--server", service.url(), "signups", "45480", "--all", "--format",
                           "csv", "-o", file});
    if (c.status != 0) {
      expectFailure(r, c.message);
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(std::filesystem::exists(file));
    } else {
      ASSERT_EQ(r.status, 0) << r.err;
      const auto rows = readCsv(box.readFile(file).substr(3));
      ASSERT_EQ(rows.size(), c.rows + 1);
      for (std::size_t i = 1; i < rows.size(); ++i) ASSERT_EQ(rows[i][1], std::to_string(i));
    }
    // Pages 2 to 5 and, the total being whole pages, page 6 were asked
    // together.
    EXPECT_EQ(service.to(kSignListRoute).size(), 6u);
  }
}

TEST_F(ExportTest, AllStopsAtAnEmptyPageOrAfterOneExtraPage) {
  struct Case {
    const char* name;
    std::vector<std::string> pages;  // data of each page, the last repeated
    std::size_t requests;
  };
  const std::string full = pageData(numberedRecords(1, 200), 400);
  const Case cases[] = {
      {"total a multiple of 200: one page more, found empty", {full, full, pageData({}, 400)}, 3},
      {"a service repeating its page is asked ceil(total/200)+1 times", {full}, 3},
      {"no sign-ups: one page", {pageData({}, 0)}, 1},
      {"a total too small still reads the pages that come full",
       {pageData(numberedRecords(1, 200), 1)},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    for (const auto& p : c.pages) service.ok(kSignListRoute, p);
    RunResult r =
        box.run({"--server", service.url(), "signups", "45480", "--all", "--format=json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto requests = service.to(kSignListRoute);
    ASSERT_EQ(requests.size(), c.requests);
    // The first page comes first; the others may be asked together.
    std::vector<std::string> asked;
    for (const auto& q : requests) asked.push_back(q.body);
    std::sort(asked.begin() + 1, asked.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (std::size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(asked[i], listBody(static_cast<long>(i + 1), 200));
    }
  }
}

const std::string kFormFields =
    R"([{"id":1,"fieldName":"姓名","type":1},{"id":2,"fieldName":"手机号","type":11},)"
    R"({"id":3,"fieldName":"备注","type":9}])";

std::vector<std::string> awkwardRecords() {
  return {
      R"j({"id":101,"nickname":"=HYPERLINK(\"x\")","sign_index":1,"add_time":"2026-05-27 10:00:00",)j" +
          signInfo(
              R"([{"fieldName":"姓名","value":"张, 三"},{"fieldName":"手机号","value":13800138000},)"
              R"({"fieldName":"备注","value":"第一行\n第二行"},{"fieldName":"身高","value":-1.5},)"
              R"({"fieldName":"爱好","value":["牡丹","百合"]}])") +
          "}",
      R"("broken")",
      R"({"id":"102","name":"说\"好\"","sign_index":2,)" +
          signInfo(
              R"([{"fieldName":"手机号","value":"+8613800138000"},{"fieldName":"爱好","value":"@无"}])") +
          "}",
  };
}

const std::string kAwkwardCsv =
    "序号,订单ID,报名人,报名时间,姓名,手机号,备注,身高,爱好\r\n"
    "1,101,\"'=HYPERLINK(\"\"x\"\")\",2026-05-27 10:00:00,\"张, 三\",13800138000,"
    "\"第一行\n第二行\",'-1.5,\"牡丹, 百合\"\r\n"
    "2,102,\"说\"\"好\"\"\",,,'+8613800138000,,,'@无\r\n";

TEST_F(ExportTest, CsvQuotesDefusesFormulasAndAddsUnknownLabels) {
  svc.ok(kSignListRoute, pageData(awkwardRecords(), 3, kFormFields));
  RunResult r = brivon({"signups", "45480", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kAwkwardCsv);
  EXPECT_EQ(r.err, "1 条记录解析失败\n");
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(1, 20)});
  const auto rows = readCsv(r.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][4], "张, 三");
  EXPECT_EQ(rows[1][6], "第一行\n第二行");
  EXPECT_EQ(rows[2][2], "说\"好\"");
}

TEST_F(ExportTest, OutputFileGetsAByteOrderMarkAndIsWrittenWhole) {
  svc.ok(kSignListRoute, pageData(awkwardRecords(), 3, kFormFields));
  const auto path = box.file("报名.csv");
  box.writeFile(path, "old content that is longer than nothing");
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path.parent_path())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = listing();
  RunResult r = brivon({"signups", "45480", "--format", "csv", "-o", path.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(box.readFile(path), "\xEF\xBB\xBF" + kAwkwardCsv);
  EXPECT_EQ(r.out, "  ✅ 已写入 2 条报名记录到 " + path.string() + "\n");
  EXPECT_EQ(r.err, "1 条记录解析失败\n");
  EXPECT_EQ(listing(), before);  // no temporary file left behind
}

// Creating symbolic links needs a privilege on Windows; the refusal is a
// POSIX guarantee only.
TEST_F(ExportTest, RefusesToWriteThroughASymbolicLink) {
  if (platform::kWindows) GTEST_SKIP() << "links need a privilege on Windows";
  svc.ok(kSignListRoute, pageData(awkwardRecords(), 3, kFormFields));
  const auto target = box.file("victim.txt");
  box.writeFile(target, "keep");
  const auto link = box.file("out.csv");
  std::filesystem::create_symlink(target, link);
  RunResult r = brivon({"signups", "45480", "--format", "csv", "-o", link.string()});
  expectFailure(r, "拒绝写入符号链接: " + link.string());
  EXPECT_EQ(box.readFile(target), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(svc.requests().empty());  // refused before anything is fetched
}

// A FIFO, a device or a folder at the name would be replaced by the rename
// (as root, `-o /dev/null` replaced /dev/null): refused before any request,
// and left as it was. (Windows has neither FIFOs nor device nodes: its
// device names are in signups_export_windows_test.cpp.)
TEST_F(ExportTest, RefusesAnythingButARegularFileBeforeAnyRequest) {
  if (platform::kWindows) GTEST_SKIP() << "no FIFOs on Windows";
  namespace fs = std::filesystem;
  const fs::path fifo = box.file("pipe.csv");
  ASSERT_TRUE(testing::makeFifo(fifo));
  const fs::path folder = box.file("folder.csv");
  fs::create_directory(folder);
  std::vector<fs::path> paths{fifo, folder};
  const fs::path node = box.file("null.csv");
  if (testing::makeNullDevice(node)) paths.push_back(node);
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    const auto type = fs::symlink_status(path).type();
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--all", "--format", "csv"}, std::vector<std::string>{},
          std::vector<std::string>{"--format", "xlsx"}}) {
      std::vector<std::string> args{"signups", "45480", "-o", path.string()};
      args.insert(args.end(), extra.begin(), extra.end());
      RunResult r = brivon(args);
      expectFailure(r, "拒绝写入: " + path.string() + " 不是普通文件");
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
  }
  EXPECT_TRUE(svc.requests().empty());
}

// The export names people with their phone and ID-card numbers: a new file
// is the user's alone, and a file the user already shared keeps its mode
// (the rename used to give every export 0644). Mode bits do not apply on
// Windows.
TEST_F(ExportTest, ANewExportIsPrivateAndAnExistingOneKeepsItsMode) {
  if (platform::kWindows) GTEST_SKIP() << "no mode bits on Windows";
  namespace fs = std::filesystem;
  const fs::path fresh = box.file("new.csv");
  const fs::path shared = box.file("shared.csv");
  box.writeFile(shared, "old");
  fs::permissions(shared, fs::perms(0640));
  for (const fs::path& path : {fresh, shared}) {
    svc.ok(kSignListRoute, pageData(numberedRecords(1, 3), 3));
    RunResult r = brivon({"signups", "45480", "--all", "--format", "csv", "-o", path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "  ✅ 已写入 3 条报名记录到 " + path.string() + "\n");
    EXPECT_TRUE(box.readFile(path).starts_with("\xEF\xBB\xBF序号,"));
  }
  EXPECT_EQ(static_cast<unsigned>(fs::status(fresh).permissions()) & 07777, 0600u);
  EXPECT_EQ(static_cast<unsigned>(fs::status(shared).permissions()) & 07777, 0640u);
}
TEST_F(ExportTest, JsonKeepsTheColumnsAndTheNumbersAsSent) {
  svc.ok(kSignListRoute, pageData(awkwardRecords(), 3, kFormFields));
  RunResult r = brivon({"signups", "45480", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "1 条记录解析失败\n");
  const auto parsed = nlohmann::ordered_json::parse(r.out);
  ASSERT_TRUE(parsed.is_array());
  ASSERT_EQ(parsed.size(), 2u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"序号", "订单ID", "报名人", "报名时间", "姓名",
                                            "手机号", "备注", "身高", "爱好"}));
  EXPECT_EQ(parsed[0]["订单ID"], 101);
  EXPECT_EQ(parsed[0]["手机号"], 13800138000);
  EXPECT_EQ(parsed[0]["报名人"], "=HYPERLINK(\"x\")");
  EXPECT_EQ(parsed[0]["爱好"], nlohmann::ordered_json::array({"牡丹", "百合"}));
  EXPECT_EQ(parsed[1]["订单ID"], "102");
  EXPECT_TRUE(parsed[1]["报名时间"].is_null());
  EXPECT_NE(r.out.find("\"手机号\": 13800138000,"), std::string::npos) << r.out;
}

TEST_F(ExportTest, TableWithAllListsEveryRecordUnderOneHeading) {
  svc.ok(kDetailRoute, signupDetail(201));
  svc.ok(kSignListRoute, pageData(numberedRecords(1, 200), 201));
  svc.ok(kSignListRoute, pageData({R"({"id":999,"nickname":"末"})"}, 201));
  RunResult r = brivon({"signups", "45480", "--all"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("\n  活动: 周末聚餐 (ID: 45480, 报名人数: 201)\n" + kSeparator +
                            "  共 201 条报名记录 (全部)\n  1. [] [订单1] (#1)\n",
                        0),
            0u)
      << r.out;
  EXPECT_TRUE(r.out.ends_with("  201. [末] [订单999]\n\n")) << r.out;
}

TEST_F(ExportTest, RefusesUnknownFormatsAndMixedOutputs) {
  expectFailure(brivon({"signups", "45480", "--format", "xls"}),
                "不支持的输出格式: xls（可选 table、csv、json、xlsx）");
  expectFailure(brivon({"signups", "45480", "--json", "--all"}),
                "--json 不能与 --all、--format、-o 同时使用");
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(ExportTest, AFailingPageFailsTheExport) {
  svc.ok(kSignListRoute, pageData(numberedRecords(1, 200), 450));
  svc.refuse(kSignListRoute, "限流");
  RunResult r = brivon({"signups", "45480", "--all", "--format", "csv"});
  expectFailure(r, "获取报名列表失败: 限流");
  EXPECT_EQ(r.out, "");
  // Pages 2 and 3 were asked together.
  EXPECT_EQ(svc.to(kSignListRoute).size(), 3u);
}

// A total the service gets wrong costs at most one group of eight requests
// past page 1, and no memory in proportion to it: the export holds the
// pages that came, or fails whole. A total that is no integer reads page 1
// alone.
TEST_F(ExportTest, ALyingTotalCostsAtMostOneGroupOfPages) {
  struct Case {
    const char* name;
    std::string total;  // as the JSON text of page 1 spells it
    std::size_t requests;
  };
  const Case cases[] = {
      {"a billion", "1000000000", 9},
      {"nine quintillion", "9000000000000000000", 9},
      {"the largest there is", "9223372036854775807", 9},
      {"zero", "0", 1},
      {"negative", "-5", 1},
      // A total that is no integer says nothing: page 1 alone, as for 0.
      {"a string", "\"很多\"", 1},
      {"a fraction", "400.5", 1},
      {"past int64", "9223372036854775808", 1},
  };
  std::string list;
  for (const auto& r : numberedRecords(1, 200)) list += (list.empty() ? "" : ",") + r;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    answerPage(service, 1,
               okEnvelope(R"({"pageInfo":{"list":[)" + list + R"(],"total":)" + c.total + "}}"));
    // Page 2 is empty; every page after it would be full again.
    answerPage(service, 2, okEnvelope(pageData({}, 0)));
    for (long n = 3; n <= 20; ++n) answerPage(service, n, okEnvelope(pageData(numberedRecords(1, 200), 0)));
    const std::string file = (box.home() / "报名.csv").string();
    std::filesystem::remove(file);
    RunResult r = box.run({"--server", service.url(), "signups", "45480", "--all", "-o", file});
    EXPECT_EQ(service.to(kSignListRoute).size(), c.requests);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = readCsv(box.readFile(file).substr(3));
    ASSERT_EQ(rows.size(), 201u);
    for (std::size_t i = 1; i < rows.size(); ++i) ASSERT_EQ(rows[i][1], std::to_string(i));
  }
}

// The format word in any case; without --format, -o's extension in any
// case (an explicit --format wins, an unknown extension keeps the listing).
TEST_F(ExportTest, TheFormatComesFromTheWordInAnyCaseOrTheFileExtension) {
  struct Case {
    std::vector<std::string> args;
    const char* file;     // -o's file name, or empty for standard output
    std::string starts;   // of what is written
  };
  const Case cases[] = {
      {{"--format", "CSV"}, "", "序号,订单ID"},
      {{"--format", "Json"}, "", "[\n  {"},
      {{}, "报名.CSV", "\xEF\xBB\xBF序号,订单ID"},
      {{}, "报名.json", "[\n  {"},
      {{"--format", "csv"}, "报名.json", "\xEF\xBB\xBF序号,订单ID"},
      {{}, "报名.txt", "\n  活动: 周末聚餐"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + (c.args.empty() ? "" : c.args[1]));
    svc.ok(kDetailRoute, signupDetail(1));
    svc.ok(kSignListRoute, pageData(numberedRecords(1, 1), 1));
    std::vector<std::string> args{"signups", "45480"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::string file = c.file[0] != '\0' ? box.file(c.file).string() : "";
    if (!file.empty()) {
      args.push_back("-o");
      args.push_back(file);
    }
    RunResult r = brivon(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string written = file.empty() ? r.out : box.readFile(file);
    EXPECT_EQ(written.rfind(c.starts, 0), 0u) << written;
    if (!file.empty()) std::filesystem::remove(file);
  }
}

// Without --all, an export of one page says on standard error that there
// is more, and how to get it; a page that is all of it says nothing.
TEST_F(ExportTest, AnExportOfOnePageSaysWhenThereIsMore) {
  svc.ok(kSignListRoute, pageData(numberedRecords(1, 20), 33));
  RunResult r = brivon({"signups", "45480", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "  共 33 条报名记录，本次只导出第 1 页的 20 条；导出全部请加 --all\n");
  testing::FakeService whole;
  box.loginAt(whole.url());
  whole.ok(kSignListRoute, pageData(numberedRecords(1, 20), 20));
  r = box.run({"--server", whole.url(), "signups", "45480", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// An order ID of 18 digits is beyond a double's exact range: every export
// writes it with every digit the service sent.
TEST_F(ExportTest, LongOrderIDsKeepEveryDigit) {
  const std::string record =
      R"({"id":202605271234567891,"user_id":987654321098765432,"sign_index":1,)" +
      signInfo(R"([{"fieldName":"编号","value":123456789012345678}])") + "}";
  svc.ok(kSignListRoute, pageData({record}, 1));
  RunResult r = brivon({"signups", "45480", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "序号,订单ID,报名人,报名时间,编号\r\n1,202605271234567891,,,123456789012345678\r\n");
  svc.ok(kSignListRoute, pageData({record}, 1));
  r = brivon({"signups", "45480", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"订单ID\": 202605271234567891,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"编号\": 123456789012345678\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace brivon::e2e
