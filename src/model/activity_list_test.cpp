/*
 * Pins what decodeActivityList returns for both forms and how it fails, using tables of literal
 * JSON. Successes compare row ids in order and the total; failures compare the whole message.
 */
#include "model/activity_list.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brivon::model {
namespace {

// Both forms, read the quick way or through a document, give one result.
TEST(DecodeActivityList, ReadsThePageOrTheBareArray) {
  // Totals tell the forms apart: two listed rows keep the page's 37, while three bare rows count
  // as 3. In the last two cases a repeated key makes the quick way give up, and the later value
  // wins.
  struct Case {
    std::string data;
    std::vector<std::int64_t> ids;
    std::int64_t total;
  } cases[] = {
      {R"({"list":[{"id":1,"name":"a"},{"id":2}],"total":37})", {1, 2}, 37},
      {R"({"list":null,"total":5})", {}, 5},
      {R"({"total":5})", {}, 5},
      {"null", {}, 0},
      {R"([{"id":7},{"id":8},{"id":9}])", {7, 8, 9}, 3},
      {" \n[ ]", {}, 0},
      // Not the quick reader's easy case: the document way settles it.
      {R"({"total":1,"list":[{"id":3}],"TOTAL":2})", {3}, 2},
      {R"([{"id":4,"id":5}])", {5}, 1},
  };
  for (const Case& c : cases) {
    Result<ActivityList> list = decodeActivityList(c.data);
    ASSERT_TRUE(list.ok()) << c.data << ": " << list.message();
    std::vector<std::int64_t> ids;
    for (const ActivityListItem& item : list->items) ids.push_back(item.ID);
    EXPECT_EQ(ids, c.ids) << c.data;
    EXPECT_EQ(list->total, c.total) << c.data;
  }
}

TEST(DecodeActivityList, FailsWithTheParserOrThePageFormsError) {
  // A wrong top-level type names the whole page; a bad member inside a page names its path.
  struct Case {
    std::string data;
    std::string error;
  } cases[] = {
      {"", "unexpected end of JSON input"},
      {R"("x")", "json: cannot unmarshal string into value of type ActivityListPage"},
      {"[1]", "json: cannot unmarshal array into value of type ActivityListPage"},
      {R"({"total":"3"})",
       "json: cannot unmarshal string into field ActivityListPage.total of type int64"},
  };
  for (const Case& c : cases) {
    Result<ActivityList> list = decodeActivityList(c.data);
    ASSERT_FALSE(list.ok()) << c.data;
    EXPECT_EQ(list.message(), c.error) << c.data;
  }
}

}  // namespace
}  // namespace brivon::model
