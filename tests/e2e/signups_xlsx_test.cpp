// signups --format xlsx through the real binary: the workbook read back by
// a real spreadsheet program (LibreOffice), the -o rule, and the file rules
// it shares with the CSV export.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform.h"
#include "support/child_process.h"
#include "support/e2e/signup_fixture.h"

namespace brivon::e2e {
namespace {

namespace fs = std::filesystem;

using XlsxExportTest = SignupTest;

std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The spreadsheet program of the test set-up (tools/bootstrap test installs
// it); empty when it is not on PATH.
fs::path findSoffice() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / "soffice";
    if (!candidate.parent_path().empty() && fs::exists(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

// Every sheet of `workbook` as CSV, converted by LibreOffice with a profile
// of its own in `scratch`: file name (which carries the sheet's name) ->
// text. Text cells come quoted, numbers and dates as shown and unquoted, so
// the cell types show in the text.
std::vector<std::pair<std::string, std::string>> sheetsAsCsv(const fs::path& workbook,
                                                             const fs::path& scratch) {
  const fs::path soffice = findSoffice();
  if (soffice.empty()) {
    ADD_FAILURE() << "soffice not found on PATH: tools/bootstrap test installs "
                     "libreoffice-calc-nogui";
    return {};
  }
  const fs::path out = scratch / "csv";
  fs::create_directories(out);
  // Comma, double quote, UTF-8, quote all text cells, contents as shown,
  // every sheet to a file of its own.
  const std::string filter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1";
  const testing::ChildResult r = testing::runChild(
      {soffice.string(), "-env:UserInstallation=file://" + (scratch / "profile").string(),
       "--headless", "--norestore", "--convert-to", filter, "--outdir", out.string(),
       workbook.string()},
      {"HOME=" + scratch.string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, scratch, "",
      std::chrono::seconds(180));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::vector<std::pair<std::string, std::string>> sheets;
  for (const auto& name : listing(out)) {
    std::ifstream in(out / name, std::ios::binary);
    sheets.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return sheets;
}

TEST_F(XlsxExportTest, ASpreadsheetProgramReadsEveryCellBackExactly) {
  struct Case {
    const char* what;
    std::string record;  // the members before sign_info
    std::string answer;  // the answer's value as JSON
    std::string row;     // the row LibreOffice gives back
  };
  const Case cases[] = {
      {"an 18-digit ID-card number stays text with every digit",
       R"("id":101,"sign_index":1,"nickname":"张三","add_time":"2026-05-27 10:00:00")",
       R"("110101199003071234")",
       R"(1,101,"张三",2026-05-27 10:00:00,"110101199003071234")"},
      {"a landline keeps its leading zero",
       R"("id":102,"sign_index":2,"nickname":"李四","add_time":"2026-05-27 10:05:09")",
       R"("01062345678")", R"(2,102,"李四",2026-05-27 10:05:09,"01062345678")"},
      {"a formula is text, never evaluated",
       R"("id":103,"sign_index":3,"nickname":"=1+1","add_time":"2026-05-27 10:00:00")",
       R"("=1+1")", R"(3,103,"=1+1",2026-05-27 10:00:00,"=1+1")"},
      {"a multi-line answer keeps its lines",
       R"("id":104,"sign_index":4,"nickname":"王五","add_time":"2026-05-27 10:00:00")",
       R"("第一行\n第二行")", "4,104,\"王五\",2026-05-27 10:00:00,\"第一行\n第二行\""},
      {"an answer sent as a number is text",
       R"("id":105,"sign_index":5,"nickname":"赵六","add_time":"2026-05-27 10:00:00")",
       "13800138000", R"(5,105,"赵六",2026-05-27 10:00:00,"13800138000")"},
      {"an order ID of 15 digits is a number",
       R"("id":123456789012345,"sign_index":6,"nickname":"钱七","add_time":"2026-05-27 10:00:00")",
       R"("")", R"(6,123456789012345,"钱七",2026-05-27 10:00:00,)"},
      {"an order ID of 18 digits is text",
       R"("id":"110101199003071234","sign_index":7,"nickname":"孙八","add_time":"昨天")",
       R"("-5")", R"(7,"110101199003071234","孙八","昨天","-5")"},
  };
  std::vector<std::string> records;
  for (const Case& c : cases) {
    records.push_back("{" + c.record + "," +
                      signInfo(R"([{"fieldName":"答案","value":)" + c.answer + "}]") + "}");
  }
  svc.ok(kDetailRoute, R"({"activityDetail":{"id":45480,"name":"春季/报名:表[1]","signNum":7},)"
                       R"("signList":[]})");
  svc.ok(kSignListRoute, pageData(records, static_cast<long>(records.size()),
                                  R"([{"id":1,"fieldName":"答案","type":1}])"));
  const fs::path path = box.file("报名.xlsx");
  RunResult r = brivon({"signups", "45480", "--all", "--format", "xlsx", "-o", path.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "  ✅ 已写入 7 条报名记录到 " + path.string() + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(svc.to(kDetailRoute).size(), 1u);
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(1, 200)});
  EXPECT_TRUE(listing(box.tmp()).empty());  // libxlsxwriter's scratch files are gone

  const auto sheets = sheetsAsCsv(path, box.file("office"));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].first, "报名-春季报名表1.csv");  // the one sheet, named after the activity
  const std::string& text = sheets[0].second;
  std::size_t at = text.find('\n');
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.substr(0, at), R"("序号","订单ID","报名人","报名时间","答案")");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t next = text.find(c.row + "\n", at + 1);
    EXPECT_EQ(next, at + 1) << text.substr(at + 1);
    at = next == std::string::npos ? text.find('\n', at + 1) : next + c.row.size();
    if (at == std::string::npos) break;
  }
}

// Standard output that is not a terminal (a pipe, `> 报名.xlsx`) takes the
// workbook; a terminal is refused before any request (signups_test.cpp).
TEST_F(XlsxExportTest, AWorkbookGoesToStandardOutputThatIsNotATerminal) {
  svc.ok(kDetailRoute, signupDetail(1));
  svc.ok(kSignListRoute, pageData({R"({"id":1})"}, 1));
  RunResult r = brivon({"signups", "45480", "--format", "xlsx"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("PK\x03\x04"));  // a zip: the workbook
  EXPECT_TRUE(listing(box.tmp()).empty());        // nothing left in the temporary folder
}

// Every page, as the CSV export reads them; the workbook lands whole, with
// nothing left beside it, and an existing file keeps its mode.
TEST_F(XlsxExportTest, ReadsEveryPageAndReplacesTheFileWhole) {
  std::vector<std::string> full;
  for (int i = 1; i <= 200; ++i) full.push_back(R"({"id":)" + std::to_string(i) + "}");
  svc.ok(kDetailRoute, signupDetail(201));
  svc.ok(kSignListRoute, pageData(full, 201));
  svc.ok(kSignListRoute, pageData({R"({"id":201})"}, 201));
  const fs::path path = box.file("报名.xlsx");
  box.writeFile(path, "old");
  // Windows keeps no permission bits to carry over.
  if (!platform::kWindows) fs::permissions(path, fs::perms(0640));
  const auto before = listing(path.parent_path());
  RunResult r = brivon({"signups", "45480", "--all", "--format", "xlsx", "-o", path.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "  ✅ 已写入 201 条报名记录到 " + path.string() + "\n");
  EXPECT_EQ(bodies(kSignListRoute),
            (std::vector<std::string>{listBody(1, 200), listBody(2, 200)}));
  EXPECT_TRUE(box.readFile(path).starts_with("PK\x03\x04"));  // a zip: the workbook
  EXPECT_EQ(listing(path.parent_path()), before);
  if (!platform::kWindows) {
    EXPECT_EQ(static_cast<unsigned>(fs::status(path).permissions()) & 07777, 0640u);
  }
}

// A cell longer than a spreadsheet holds fails the export: the old file
// stays as it was and nothing is left beside it or in the temporary folder.
TEST_F(XlsxExportTest, AFailedWorkbookLeavesNothingBehind) {
  svc.ok(kDetailRoute, signupDetail(1));
  svc.ok(kSignListRoute,
         pageData({R"({"id":1,)" + signInfo(R"([{"fieldName":"备注","value":")" +
                                            std::string(40000, 'x') + R"("}])") +
                   "}"},
                  1));
  const fs::path path = box.file("报名.xlsx");
  box.writeFile(path, "old");
  const auto before = listing(path.parent_path());
  RunResult r = brivon({"signups", "45480", "--format", "xlsx", "-o", path.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 写入文件失败: ", 0), 0u) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(box.readFile(path), "old");
  EXPECT_EQ(listing(path.parent_path()), before);
  EXPECT_TRUE(listing(box.tmp()).empty());
}

}  // namespace
}  // namespace brivon::e2e
