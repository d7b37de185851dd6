/*
 * Converts sign-up forms between request JSON and the stored groups. readGroups() walks groups,
 * fields and options, matching them against the activity's current form to decide whether an ID is
 * kept or drawn from the caller's counters. A refusal returns an empty list, as does an empty
 * signList, so the caller must ask the reader which it was before committing the counters. The
 * JSON writers turn stored groups back into records.
 */
#include "sandbox/domain/form.h"

#include <set>
#include <string>

namespace brivon::sandbox {
namespace {

// `ifDel` as the service writes it for live rows.
constexpr std::int64_t kLive = 2;
// Only looked for in requests: such rows are not stored, so written records carry kLive.
constexpr std::int64_t kDeleted = 1;

// Only these types get options; for the others `content` is stored as sent.
bool isChoice(std::int64_t type) { return type == 2 || type == 4; }

// Searches across all groups, so a field moved to another group keeps its ID. The pointer refers
// into `groups`.
const Field* findField(const std::vector<Group>& groups, std::int64_t id) {
  for (const Group& g : groups) {
    for (const Field& f : g.fields) {
      if (f.id == id) return &f;
    }
  }
  return nullptr;
}

// An option keeps its ID when the field had it: by `filedNumId` when one is
// given (not 0), else by its text.
std::int64_t keptOptionId(const Field* old, std::int64_t id, const std::string& value,
                          IdCounters& ids) {
  // With an old option 7 "A", a row with ID 7 and text "B" keeps 7 as a rename, and a row without
  // an ID but with text "A" also gets 7. A row with unknown ID 9 and text "A" gets a fresh ID:
  // there is no second try by text.
  if (old != nullptr) {
    for (const Option& o : old->options) {
      if (id != 0 ? o.id == id : o.value == value) return o.id;
    }
  }
  return ids.nextOption++;
}

// The options of a choice field: its `fmFieldNumList` when that has any,
// else the option array text in `content`.
std::vector<Option> readOptions(const json::Value& field, const std::string& content,
                                const Field* old, IdCounters& ids, BodyReader& reader) {
  std::vector<Option> out;
  auto list = field.find("fmFieldNumList");
  if (list != field.end() && list->is_array() && !list->empty()) {
    for (const json::Value& item : *list) {
      if (!item.is_object()) {
        reader.fail("选项格式错误: fmFieldNumList 的元素应为对象");
        return {};
      }
      BodyReader r(item);
      auto value = r.text("value");
      auto maxNum = r.integer("maxNum", false);
      const std::int64_t id = r.integer("filedNumId", false).value_or(0);
      const std::int64_t ifDel = r.integer("ifDel", false).value_or(0);
      // This must precede the use of *value, which is empty when the member was missing. It also
      // means that a row marked deleted still needs a valid `value`.
      if (!r.ok()) {
        reader.fail("选项格式错误: " + r.error());
        return {};
      }
      if (ifDel == kDeleted) continue;
      out.push_back({keptOptionId(old, id, *value, ids), *value, maxNum.value_or(-1)});
    }
    // When every row was marked deleted the result is empty, and `content` is not consulted.
    return out;
  }
  if (content.empty()) return out;
  auto parsed = json::parse(content);
  if (!parsed || !parsed->is_array()) return out;  // free text: no options
  for (const json::Value& item : *parsed) {
    if (!item.is_object()) continue;
    BodyReader r(item);
    auto value = r.text("value");
    auto maxNum = r.integer("maxNum", false);
    // Unlike rows of fmFieldNumList, a malformed element here is skipped without refusing the
    // form.
    if (!r.ok()) continue;
    out.push_back({keptOptionId(old, 0, *value, ids), *value, maxNum.value_or(-1)});
  }
  return out;
}

// Leaves the IDs out: options read back from `content` are matched by text.
std::string optionsContent(const std::vector<Option>& options) {
  json::Value arr = json::Value::array();
  for (const Option& o : options) arr.push_back({{"maxNum", o.maxNum}, {"value", o.value}});
  return json::write(arr);
}

}  // namespace

std::vector<Group> readGroups(const json::Value& signList, const std::vector<Group>& groups,
                              IdRule rule, IdCounters& ids, BodyReader& reader) {
  if (!signList.is_array()) {
    reader.fail("参数类型错误: signList 应为数组");
    return {};
  }
  std::vector<Group> out;
  // Kept field IDs across all groups, so one field cannot appear twice even in different groups.
  std::set<std::int64_t> seen;
  for (const json::Value& g : signList) {
    if (!g.is_object()) {
      reader.fail("参数类型错误: signList 的元素应为对象");
      return {};
    }
    BodyReader gr(g);
    Group group;
    group.name = gr.text("signListName", false).value_or("报名信息");
    auto groupId = gr.integer("id", false);
    const json::Value* fields = gr.member("signField");
    if (fields != nullptr && !fields->is_array()) gr.fail("参数类型错误: signField 应为数组");
    if (!gr.ok()) {
      reader.fail(gr.error());
      return {};
    }
    // 0 marks a group as not matched yet.
    group.id = 0;
    for (const Group& old : groups) {
      if (groupId && old.id == *groupId) group.id = old.id;
    }
    // In a rewrite, the first group sent takes over the activity's first group ID if its own is
    // missing or unknown. A later unmatched group gets a fresh one.
    if (group.id == 0 && rule == IdRule::Rewrite && !groups.empty() && out.empty()) {
      group.id = groups.front().id;
    }
    // Groups and fields share this counter, so fresh IDs of the two never coincide.
    if (group.id == 0) group.id = ids.nextField++;

    std::int64_t position = 0;
    for (const json::Value& f : fields != nullptr ? *fields : json::Value::array()) {
      if (!f.is_object()) {
        reader.fail("参数类型错误: signField 的元素应为对象");
        return {};
      }
      BodyReader fr(f);
      auto id = fr.integer("id", false);
      auto ifDel = fr.integer("ifDel", false);
      auto name = fr.text("fieldName");
      auto type = fr.integer("type");
      auto isRequired = fr.integer("isRequired", false);
      auto sort = fr.integer("sort", false);
      auto content = fr.text("content", false);
      auto isOpen = fr.integer("isOpen", false);
      // Checked before `ifDel` is looked at, so even a row to be deleted must carry `fieldName`
      // and `type`.
      if (!fr.ok()) {
        reader.fail("填表项格式错误: " + fr.error());
        return {};
      }
      const Field* old = id && *id != 0 ? findField(groups, *id) : nullptr;
      if (rule == IdRule::Rewrite) {
        if (ifDel == kDeleted) {
          if (old == nullptr) {
            reader.fail("要删除的填表项不存在: " + std::to_string(id.value_or(0)));
            return {};
          }
          // Leaving the row out of the result is the whole deletion.
          continue;
        }
        // Live rows come back with the `ifDel` 2 they were given, so the ID
        // decides: a known one is kept, none (or a foreign one on a row
        // marked new) is a new field.
        if (id && *id != 0 && old == nullptr && ifDel != kLive) {
          reader.fail("填表项不存在: " + std::to_string(*id));
          return {};
        }
      } else if (ifDel == kDeleted) {
        continue;
      }
      if (old != nullptr && !seen.insert(old->id).second) {
        reader.fail("填表项重复: " + std::to_string(old->id));
        return {};
      }
      Field field;
      field.id = old != nullptr ? old->id : ids.nextField++;
      field.name = *name;
      field.type = *type;
      field.isRequired = isRequired.value_or(1);
      // Position counts only the rows kept: of three rows with the middle one deleted, the last
      // defaults to 1.
      field.sort = sort.value_or(position);
      field.content = content.value_or("");
      field.isOpen = isOpen.value_or(1);
      if (isChoice(field.type)) {
        field.options = readOptions(f, field.content, old, ids, reader);
        // An empty option list is valid too, so only the reader reveals a failure.
        if (!reader.ok()) return {};
        // Fills `content` only when none was sent, so that it describes the same options as the
        // list.
        if (field.content.empty() && !field.options.empty()) {
          field.content = optionsContent(field.options);
        }
      }
      group.fields.push_back(std::move(field));
      ++position;
    }
    out.push_back(std::move(group));
  }
  return out;
}

// A field does not store its activity, so the caller supplies that ID. Without options,
// `fmFieldNumList` is an empty array.
json::Value fieldJson(const Field& f, std::int64_t activityId) {
  json::Value options = json::Value::array();
  for (const Option& o : f.options) {
    options.push_back({{"filedNumId", o.id},
                       {"itemId", f.id},
                       {"value", o.value},
                       {"maxNum", o.maxNum},
                       {"ifDel", kLive}});
  }
  return {{"id", f.id},
          {"activityId", activityId},
          {"fieldName", f.name},
          {"type", f.type},
          {"isRequired", f.isRequired},
          {"sort", f.sort},
          {"content", f.content},
          {"isOpen", f.isOpen},
          {"ifDel", kLive},
          {"fmFieldNumList", options}};
}

json::Value groupJson(const Group& g, std::int64_t activityId) {
  json::Value fields = json::Value::array();
  for (const Field& f : g.fields) fields.push_back(fieldJson(f, activityId));
  return {{"id", g.id},
          {"activityId", activityId},
          {"signListName", g.name},
          {"ifDel", kLive},
          {"signField", fields}};
}

json::Value fieldListJson(const Activity& a) {
  json::Value out = json::Value::array();
  for (const Group& g : a.groups) {
    for (const Field& f : g.fields) out.push_back(fieldJson(f, a.id));
  }
  return out;
}

}  // namespace brivon::sandbox
