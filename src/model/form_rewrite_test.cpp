/*
 * Checks the three form rewrites by writing their results as JSON text and comparing it with
 * expected strings. The helper stored builds an input field and field spells out the JSON expected
 * for it, so the fixed values in the two must agree. Inputs carry sort values with gaps, such as
 * 5, 9 and 12, so an expected 0, 1, 2 proves that positions are renumbered.
 */
#include "model/form_rewrite.h"

#include <gtest/gtest.h>

namespace brivon::model {
namespace {

SignListDetail stored(std::int64_t id, std::string name, std::int64_t sort) {
  SignListDetail f;
  f.ID = id;
  f.ActivityID = 45480;
  f.FieldName = std::move(name);
  f.Type = 1;
  f.IsRequired = 1;
  f.Sort = sort;
  f.IfDel = 2;
  return f;
}

// Keys stand in byte order, as a generic value is written. The name goes in unescaped, so it must
// not need JSON escaping.
std::string field(std::int64_t id, const std::string& name, int sort, int ifDel = 2) {
  return R"({"activityId":45480,"content":"","fieldName":")" + name +
         R"(","fmFieldNumList":null,"id":)" + std::to_string(id) + R"(,"ifDel":)" +
         std::to_string(ifDel) + R"(,"isOpen":0,"isRequired":1,"sort":)" + std::to_string(sort) +
         R"(,"type":1})";
}

std::string written(const std::vector<json::Value>& fields) {
  return json::write(json::Value(fields));
}

TEST(FormRewrite, AddAppendsANewFieldWithoutID) {
  SignField choice{"性别", 2, 0, 0, R"([{"maxNum":-1,"value":"男"}])"};
  // The sort of 0 given here is ignored: after two stored fields the entry is written with sort 2,
  // and empty content leaves its key out.
  SignField text{"备注", 9, 1, 0, ""};
  EXPECT_EQ(written(formWithAddedField({}, choice)),
            R"([{"content":"[{\"maxNum\":-1,\"value\":\"男\"}]","fieldName":"性别","ifDel":2,)"
            R"("isRequired":0,"sort":0,"type":2}])");
  EXPECT_EQ(written(formWithAddedField({stored(11, "a", 5), stored(12, "b", 9)}, text)),
            "[" + field(11, "a", 0) + "," + field(12, "b", 1) +
                R"(,{"fieldName":"备注","ifDel":2,"isRequired":1,"sort":2,"type":9}])");
}

TEST(FormRewrite, RemoveMarksOrLeavesOut) {
  const std::vector<SignListDetail> withIDs = {stored(11, "a", 5), stored(12, "b", 9),
                                               stored(13, "c", 12)};
  const std::vector<SignListDetail> unsaved = {stored(11, "a", 5), stored(0, "b", 9),
                                               stored(13, "c", 12)};
  struct Case {
    const char* name;
    // A braced list bound here, as in the last case, lives as long as the array, because aggregate
    // initialization with braces extends the temporary.
    const std::vector<SignListDetail>& form;
    std::size_t position;
    std::string json;
  };
  const Case cases[] = {
      {"stored field is sent deleted", withIDs, 2,
       "[" + field(11, "a", 0) + "," + field(12, "b", 1, 1) + "," + field(13, "c", 2) + "]"},
      {"unsaved field is left out", unsaved, 2,
       "[" + field(11, "a", 0) + "," + field(13, "c", 1) + "]"},
      {"first field", withIDs, 1,
       "[" + field(11, "a", 0, 1) + "," + field(12, "b", 1) + "," + field(13, "c", 2) + "]"},
      {"only unsaved field", {stored(0, "x", 0)}, 1, "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written(formWithRemovedField(c.form, c.position)), c.json);
  }
}

TEST(FormRewrite, RenameChangesOnlyTheName) {
  const std::vector<SignListDetail> form = {stored(11, "a", 5), stored(12, "b", 9),
                                            stored(13, "c", 12)};
  // The spaces around and inside the new name must survive, so nothing may trim it.
  EXPECT_EQ(
      written(formWithRenamedField(form, 2, " 新 名 ")),
      "[" + field(11, "a", 0) + "," + field(12, " 新 名 ", 1) + "," + field(13, "c", 2) + "]");
}

}  // namespace
}  // namespace brivon::model
