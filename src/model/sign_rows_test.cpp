// The export's page reader: the quick way gives exactly the cells of the
// document way (readSignup, record by record), in both forms, for tricky
// records and answers; where it is not sure, it leaves the record or the
// page to the document way.
#include "model/sign_rows.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace brivon::model {
namespace {

struct Shown {
  std::vector<std::vector<std::pair<std::string, std::string>>> rows;
  std::size_t records = 0;
  std::size_t unreadable = 0;
  std::int64_t total = 0;
  bool totalReadable = true;
  std::vector<std::string> form;

  bool operator==(const Shown&) const = default;
};

Shown shown(const SignRowsPage& page) {
  Shown out;
  for (std::size_t r = 0; r < page.rows.size(); ++r) {
    std::vector<std::pair<std::string, std::string>> row;
    for (std::size_t k = 0; k < page.rows.cellCount(r); ++k) {
      const SignRows::Cell cell = page.rows.cell(r, k);
      row.emplace_back(cell.label, cell.payload);
    }
    out.rows.push_back(std::move(row));
  }
  out.records = page.records;
  out.unreadable = page.unreadable;
  out.total = page.total;
  out.totalReadable = page.totalReadable;
  for (const SignListDetail& f : page.FieldList) out.form.push_back(f.FieldName);
  return out;
}

std::string page(const std::string& records, const std::string& total = "1") {
  return R"({"fieldList":[{"id":1,"fieldName":"姓名","type":1}],"pageInfo":{"list":[)" + records +
         R"(],"total":)" + total + "}}";
}

// A record whose sign_info is the JSON text `answers` (written as a JSON
// string here).
std::string withAnswers(const std::string& answers) {
  return R"({"id":7,"sign_info":)" + json::write(json::Document(answers)) + "}";
}

struct Case {
  const char* name;
  std::string data;
  bool quick;  // the quick way is sure of the whole page
};

std::vector<Case> cases() {
  return {
      {"plain", page(R"({"sign_index":1,"id":202605270000000001,"nickname":"张三",)"
                     R"("add_time":"2026-05-27 10:00:00","user_id":9,)"
                     R"("sign_info":"[{\"fieldName\":\"姓名\",\"value\":\"张三\"}]"})"),
       true},
      {"escapes in members",
       page(R"({"id":"a\"b\\c\/d\n\t\r\b\f","nickname":"\u5f20\u4e09","add_time":"<&>\u2028"})"),
       true},
      {"surrogate pair", page(R"({"nickname":"\ud83d\ude00 😀","id":1})"), true},
      {"numbers of every kind",
       page(R"({"sign_index":-0,"id":9223372036854775808,"nickname":1.5,"add_time":1e3,)"
            R"("name":-9223372036854775808,"user_id":-0.0})"),
       true},
      {"true and false", page(R"({"sign_index":true,"id":false})"), true},
      {"missing and null", page(R"({},null,{"id":null,"nickname":null,"name":"李四"})"), true},
      {"an empty nickname gives the name",
       page(R"({"nickname":"","name":"王五"},{"nickname":0,"name":"王五"})"), true},
      {"no record", page(R"("x",5,[1],true)"), true},
      {"unknown members of every kind",
       page(R"({"extra":{"a":[1,{"b":null}]},"id":3,"more":[true,false,"\u00e9"]})"), true},
      {"answers of every kind",
       page(withAnswers(
           R"([{"fieldName":"备注","value":"第1位, 说\"好\", 带朋友"},)"
           R"({"fieldName":"手机号","value":13800138000},)"
           R"({"fieldName":"编号","value":123456789012345678},)"
           R"({"fieldName":"编号","value":"123456789012345678"},)"
           R"({"fieldName":"城市","value":["北京","上海"]},)"
           R"({"fieldName":"号码","value":[13800138000,1.5,100000,1234567,true,null,"a\nb"]},)"
           R"({"fieldName":"空","value":[]},)"
           R"({"fieldName":"小数","value":0.1},{"fieldName":"真","value":true},)"
           R"({"fieldName":"无","value":null},{"fieldName":"缺"},)"
           R"({"field_name":"旧名","value":"x"},{"fieldName":"","field_name":"旧名2","value":1},)"
           R"({"fieldName":null,"value":"无名"},{"value":"无名"},null,)"
           R"({"fieldName":"姓名","other":{"x":[1]},"value":"=1+1"}])")),
       true},
      {"answers that are not an array", page(withAnswers(R"({"fieldName":"a","value":1})")), true},
      {"answers with an element of another kind",
       page(withAnswers(R"([{"fieldName":"a","value":1},"x"])")), true},
      {"answers that are no JSON", page(withAnswers(R"([{"fieldName":"a","value":1})")), true},
      {"answers with text after them", page(withAnswers(R"([{"fieldName":"a","value":1}] x)")),
       true},
      {"empty answers", page(withAnswers("") + "," + withAnswers("[]") + "," + withAnswers("  ")),
       true},
      {"sign_info of another kind",
       page(R"({"sign_info":123},{"sign_info":[]},{"sign_info":{"a":1}},{"sign_info":null})"), true},
      {"totals", page("{}", "\"很多\""), true},
      {"a fractional total", page("{}", "2.5"), true},
      {"a negative total", page("{}", "-3"), true},
      {"a null total", page("{}", "null"), true},
      {"a total past int64", page("{}", "9223372036854775808"), true},
      {"keys in another case",
       R"({"PageInfo":{"LIST":[{"id":1}],"Total":2},"FIELDLIST":[{"fieldName":"年龄"}]})", true},
      {"no page info", R"({"fieldList":[]})", true},
      {"null list", R"({"pageInfo":{"list":null,"total":0}})", true},
      // Records the quick way leaves to the document way.
      {"a member that is an array",
       page(R"({"id":[1,2],"nickname":{"b":1,"a":[true]}},{"id":5})"), true},
      {"a repeated member", page(R"({"id":1,"id":2},{"id":3})"), true},
      {"an answer label that is a number",
       page(withAnswers(R"([{"fieldName":5,"value":"x"},{"fieldName":"b","value":"y"}])")), true},
      {"an answer value that is an object",
       page(withAnswers(R"([{"fieldName":"a","value":{"z":1,"y":[2]}}])")), true},
      {"an answer value of nested arrays",
       page(withAnswers(R"([{"fieldName":"a","value":[[1,2],["x"]]}])")), true},
      {"a repeated answer member", page(withAnswers(R"([{"fieldName":"a","value":1,"value":2}])")),
       true},
      {"answers after a byte-order mark", page(withAnswers("\xEF\xBB\xBF[{\"fieldName\":\"a\"}]")),
       true},
      {"invalid UTF-8 in a record", page("{\"nickname\":\"a\xFF\x62\"},{\"id\":2}"), true},
      // Pages the quick way leaves to the document way.
      {"a lone surrogate", page(R"({"nickname":"\ud800"})"), false},
      {"a number of 25 digits", page(R"({"id":1234567890123456789012345})"), false},
      {"a number of 20 digits", page(R"({"id":18446744073709551615})"), false},
      {"a repeated page member", R"({"pageInfo":{"total":1},"pageInfo":{"total":2}})", false},
      {"null data", "null", false},
  };
}

TEST(SignRows, TheQuickWayGivesTheCellsOfTheDocumentWay) {
  for (const Case& c : cases()) {
    for (const SignCellForm form : {SignCellForm::Text, SignCellForm::Json}) {
      SCOPED_TRACE(std::string(c.name) + (form == SignCellForm::Json ? " (json)" : " (text)"));
      auto byDocument = detail::readSignRowsByDocument(c.data, form);
      ASSERT_TRUE(byDocument.ok()) << byDocument.message();
      SignRowsPage quick;
      quick.rows = SignRows(form);
      const bool sure = detail::readSignRowsQuickly(c.data, quick);
      EXPECT_EQ(sure, c.quick);
      if (sure) {
        EXPECT_EQ(shown(quick), shown(*byDocument));
      }
      auto read = readSignRowsPage(c.data, form);
      ASSERT_TRUE(read.ok()) << read.message();
      EXPECT_EQ(shown(*read), shown(*byDocument));
    }
  }
}

// A few cells spelled out, so that both ways cannot be wrong together.
TEST(SignRows, CellsInEachForm) {
  const std::string data = page(
      R"({"sign_index":3,"id":202605270000000001,"nickname":"","name":"张三",)"
      R"("add_time":"2026-05-27","sign_info":"[{\"fieldName\":\"城市\",\"value\":[\"北京\",13800138000]},)"
      R"({\"fieldName\":\"号\",\"value\":123456789012345678}]"},null,"x")");
  auto text = readSignRowsPage(data, SignCellForm::Text);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(text->records, 3u);
  EXPECT_EQ(text->unreadable, 1u);
  ASSERT_EQ(text->rows.size(), 2u);
  const Shown t = shown(*text);
  const std::vector<std::pair<std::string, std::string>> first = {
      {"", "3"}, {"", "202605270000000001"}, {"", "张三"}, {"", "2026-05-27"},
      {"城市", "北京, 1.3800138e+10"}, {"号", "123456789012345678"}};
  EXPECT_EQ(t.rows[0], first);
  EXPECT_EQ(t.rows[1], (std::vector<std::pair<std::string, std::string>>{
                           {"", ""}, {"", ""}, {"", ""}, {"", ""}}));
  auto asJson = readSignRowsPage(data, SignCellForm::Json);
  ASSERT_TRUE(asJson.ok());
  const Shown j = shown(*asJson);
  const std::vector<std::pair<std::string, std::string>> firstJson = {
      {"", "3"},
      {"", "202605270000000001"},
      {"", "\"张三\""},
      {"", "\"2026-05-27\""},
      {"城市", "[\n      \"北京\",\n      13800138000\n    ]"},
      {"号", "123456789012345678"}};
  EXPECT_EQ(j.rows[0], firstJson);
  EXPECT_EQ(j.rows[1][0].second, "null");
}

TEST(SignRows, APageThatDoesNotDecodeFailsWithTheRecordDecodersMessage) {
  auto read = readSignRowsPage(R"({"pageInfo":{"list":{}}})", SignCellForm::Text);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.message(),
            "json: cannot unmarshal object into field SignListPage.pageInfo.list of type []value");
  EXPECT_FALSE(readSignRowsPage("[1", SignCellForm::Json).ok());
}

TEST(SignListPageOfAll, ATotalThatIsNoIntegerReadsAsZero) {
  SignListPage page;
  ASSERT_TRUE(
      decodeSignListPageOfAll(R"({"pageInfo":{"list":[{"id":1}],"total":"3"}})", page).ok());
  EXPECT_EQ(page.PageInfo.Total, 0);
  EXPECT_EQ(page.PageInfo.List.size(), 1u);
  ASSERT_TRUE(decodeSignListPageOfAll(R"({"pageInfo":{"total":250}})", page).ok());
  EXPECT_EQ(page.PageInfo.Total, 250);
  EXPECT_EQ(decodeSignListPageOfAll(R"({"pageInfo":{"total":"3","list":{}}})", page).message(),
            "json: cannot unmarshal object into field SignListPage.pageInfo.list of type []value");
}

}  // namespace
}  // namespace brivon::model
