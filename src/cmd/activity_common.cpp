/*
 * Helpers for commands that work on activities: fetching a detail raw or decoded, naming statuses
 * and types, and preparing a JSON file for sending. A file passes through readActivityFile first,
 * which guarantees an object, and addFileDefaults then fills its gaps by key.
 */
#include "cmd/activity_common.h"

#include "model/records.h"
#include "platform/platform.h"

namespace brivon::cmd {

Result<client::APIResponse> fetchDetail(client::Client& c, std::int64_t id) {
  return c.Post(kActivityDetailPath, json::Value{{"activityId", id}});
}

// Only a failed call is returned as an error. A decoding failure is kept in `decoded` inside a
// successful result, so callers must look at that before relying on `data`.
Result<DetailReply> fetchDetailRecord(client::Client& c, std::int64_t id) {
  auto resp = fetchDetail(c, id);
  if (!resp.ok()) return resp.error();
  DetailReply reply;
  reply.decoded = model::decodeInto(resp->Data, reply.data);
  return reply;
}

json::Value signListBody(std::int64_t id, const json::Value& signList) {
  return json::Value{{"id", id}, {"signList", signList}};
}

// Other text, the empty string included, gives no value, which leaves the fallback wording to the
// caller.
std::optional<std::string> activityStatusName(std::string_view fmStatus) {
  if (fmStatus == "1") return "进行中";
  if (fmStatus == "2") return "已结束";
  if (fmStatus == "3") return "未开始";
  return std::nullopt;
}

std::string activityTypeName(std::int64_t type) {
  switch (type) {
    case 101:
      return "收费报名";
    case 106:
      return "brivon报名";
    case 109:
      return "打卡brivon";
    default:
      // An unlisted type stays recognisable by its number: 107 gives 类型107.
      return "类型" + std::to_string(type);
  }
}

void setDefault(json::Value& object, const std::string& key, json::Value value) {
  // Presence decides, not content: a key holding null is kept as null.
  if (!object.contains(key)) object[key] = std::move(value);
}

// A file with "giftStatus": 1 keeps its 1; without the key it gets 2. The argument must be an
// object, as the values are set by key.
void addFileDefaults(json::Value& object) {
  setDefault(object, "activityMode", 1);
  setDefault(object, "activityBigType", 1);
  setDefault(object, "confirmWord", "立即报名");
  setDefault(object, "is_it_over", 1);
  setDefault(object, "signStatus", 1);
  setDefault(object, "signInfoStatus", 1);
  setDefault(object, "copyStatus", 1);
  setDefault(object, "shareStatus", 1);
  setDefault(object, "multipleActivitiesStatus", 1);
  setDefault(object, "removeSignStatus", 4);
  setDefault(object, "updateSignInfo", 1);
  setDefault(object, "userIfDel", 2);
  setDefault(object, "adminIfDel", 2);
  setDefault(object, "isTemplate", 2);
  setDefault(object, "commentStatus", 2);
  setDefault(object, "giftStatus", 2);
  setDefault(object, "paymentSwitch", 0);
  setDefault(object, "verificationSwitch", 1);
  setDefault(object, "createSource", 4);
}

Result<json::Value> readActivityFile(const std::string& path) {
  Result<std::string> content = platform::readFile(path);
  if (!content.ok()) return wrap("读取JSON文件失败: ", content.error());
  Result<json::Value> value = json::parse(*content);
  if (!value.ok()) return wrap("解析JSON文件失败: ", value.error());
  // Arrays, plain numbers and null are valid JSON, so parsing lets them through; they are refused
  // here because later steps set members by key.
  if (!value->is_object()) {
    const char* kind = value->is_null() ? "null" : value->type_name();
    return Error{std::string("解析JSON文件失败: 文件内容不是 JSON 对象 (") + kind + ")"};
  }
  return value;
}

}  // namespace brivon::cmd
