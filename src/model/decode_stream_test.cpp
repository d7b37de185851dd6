// The streaming decoder must agree with the document decoder wherever it
// finishes, and must finish on the service's ordinary responses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/records.h"

namespace brivon::model {
namespace {

// The document way alone, as decodeInto() falls back to it.
template <class T>
Status decodeByDocument(std::string_view text, T& out) {
  auto doc = json::parseDocument(text);
  if (!doc) return doc.error();
  return decodeInto(*doc, out);
}

template <class T>
std::string asJson(const T& v) {
  if constexpr (Record<T>) {
    return toJson(v);
  } else {
    std::string out = "[";
    for (const auto& item : v) out += toJson(item) + ",";
    return out + "]";
  }
}

// Streams `text` into a copy of `start`; when that finishes, the document
// decoder must succeed with the same record.
template <class T>
bool streamsAlike(std::string_view text, const T& start = T{}) {
  T streamed = start;
  const bool finished = detail::decodeStreaming(text, streamed);
  T documented = start;
  const Status s = decodeByDocument(text, documented);
  if (finished) {
    EXPECT_TRUE(s.ok()) << text;
    EXPECT_EQ(asJson(streamed), asJson(documented)) << text;
  } else {
    EXPECT_EQ(asJson(streamed), asJson(start)) << "left changed: " << text;
  }
  return finished;
}

constexpr const char* kRow =
    R"({"id":45480,"name":"周末聚餐","activity_key":"k1","activity_type":106,)"
    R"("begin_time":"2026-05-27 00:00:00","end_time":"2026-06-01 23:59:59","sign_num":12,)"
    R"("browse_num":345,"active_state":"3","add_time":"2026-05-20 09:14:02",)"
    R"("activity_type_name":"","extra":{"nested":[1,2,{"x":null}]}})";

TEST(DecodeStreaming, FinishesOrdinaryResponses) {
  const std::string row = kRow;
  EXPECT_TRUE(
      streamsAlike<ActivityListPage>(R"({"list":[)" + row + "," + row + R"(],"total":37})"));
  EXPECT_TRUE(streamsAlike<ActivityListPage>(R"({"list":[],"total":5})"));
  EXPECT_TRUE(streamsAlike<ActivityListPage>(R"({"list":null,"total":0})"));
  EXPECT_TRUE(streamsAlike<ActivityListPage>("null"));
  EXPECT_TRUE(streamsAlike<std::vector<ActivityListItem>>("[" + row + "]"));
  EXPECT_TRUE(streamsAlike<std::vector<ActivityListItem>>(" null "));
  EXPECT_TRUE(streamsAlike<ActivityDetailData>(
      R"({"activityDetail":{"id":99,"name":"聚餐","activityType":106,"fmStatus":"1"},)"
      R"("signList":[{"id":7,"signListName":"报名信息","signField":[{"id":1,"fieldName":"姓名",)"
      R"("type":1,"isRequired":1,"fmFieldNumList":[{"value":"1人","maxNum":10}]}]}],)"
      R"("clockInfo":null})"));
}

TEST(DecodeStreaming, KeepsMembersTheTextDoesNotSet) {
  ActivityListItem start;
  start.Name = "kept";
  start.ID = 7;
  EXPECT_TRUE(streamsAlike<ActivityListItem>(R"({"ID":8,"unknown":[{}]})", start));
}

TEST(DecodeStreaming, NumbersAsTheDocumentReadsThem) {
  for (const char* text :
       {R"({"id":-0})", R"({"id":9223372036854775807})", R"({"id":-9223372036854775808})"}) {
    EXPECT_TRUE(streamsAlike<ActivityListItem>(text)) << text;
  }
  EXPECT_TRUE(streamsAlike<ActivityListPage>(R"({"total":1e400})") == false);
}

TEST(DecodeStreaming, GivesUpWhereTheDocumentDecides) {
  for (const char* text : {
           R"({"id":"45480"})",                // wrong type
           R"({"id":1.0})",                    // integer wanted
           R"({"id":9223372036854775808})",    // out of range
           R"({"id":true})",                   // bool
           R"({"id":1,"id":2})",               // repeated key: later value, first place
           R"({"Id":1,"iD":2})",               // two spellings of one key
           R"({"id":"x","name":"a","id":1})",  // the repeat repairs the type
           R"({"name":"a"} x)",                // trailing text
           R"({"name":"a")",                   // cut short
           "", "  ", "\xEF\xBB\xBF{}",         // empty, blank, byte order mark
           "[]", "\"text\"",                   // wrong shape
       }) {
    EXPECT_FALSE(streamsAlike<ActivityListItem>(text)) << text;
  }
  EXPECT_FALSE(streamsAlike<ActivityDetailData>(R"({"clockInfo":{"a":1}})"));  // raw value
}

TEST(DecodeStreaming, LeavesRepairsToTheDocumentDecoder) {
  EXPECT_TRUE(streamsAlike<ActivityListItem>(R"({"name":"活动 \ud83d\ude00 \u00e9"})"));
  EXPECT_FALSE(streamsAlike<ActivityListItem>("{\"name\":\"a\xff\"}"));
  EXPECT_FALSE(streamsAlike<ActivityListItem>(R"({"name":"a\ud800b"})"));
  ActivityListItem item;
  ASSERT_TRUE(decodeInto("{\"name\":\"a\xff\"}", item).ok());
  EXPECT_EQ(item.Name, "a\xEF\xBF\xBD");
}

TEST(DecodeStreaming, GivesUpPastTheDepthLimit) {
  const std::string deep =
      R"({"x":)" + std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']') + "}";
  EXPECT_FALSE(streamsAlike<ActivityListItem>(deep));
  const std::string within = R"({"x":)" + std::string(json::kMaxDepth - 1, '[') +
                             std::string(json::kMaxDepth - 1, ']') + "}";
  EXPECT_TRUE(streamsAlike<ActivityListItem>(within));
}

}  // namespace
}  // namespace brivon::model
