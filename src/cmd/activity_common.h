// Pieces that several activity commands share: the detail fetch, the two
// name tables of an activity, and the activity-file handling of create
// and update.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "client/client.h"
#include "json/json.h"
#include "model/activity_records.h"

namespace brivon::cmd {

inline constexpr const char* kUpdateActivityPath = "/activity/updateActivity";
inline constexpr const char* kUpdateSignListPath = "/activity/updateActivitySignList";
inline constexpr const char* kActivityDetailPath = "/activity/activityDetail";

// POST /activity/activityDetail {"activityId": id}. The error is the
// client's; callers wrap it as their situation asks.
Result<client::APIResponse> fetchDetail(client::Client& c, std::int64_t id);

// The detail fetch read into its record. It is an error only when the call
// fails; `decoded` tells whether the data decoded in full, and each caller
// decides whether a partly filled record will do.
struct DetailReply {
  model::ActivityDetailData data;
  Status decoded;
};
Result<DetailReply> fetchDetailRecord(client::Client& c, std::int64_t id);

// The body {"id": id, "signList": signList} of the form call.
json::Value signListBody(std::int64_t id, const json::Value& signList);

// "1" 进行中, "2" 已结束, "3" 未开始; nullopt for anything else, each caller
// choosing its own fallback.
std::optional<std::string> activityStatusName(std::string_view fmStatus);

// 101 收费报名, 106 brivon报名, 109 打卡brivon, else "类型%d".
std::string activityTypeName(std::int64_t type);

// Sets key only when the object lacks it; a present null stays.
void setDefault(json::Value& object, const std::string& key, json::Value value);

// The service switches an activity file gets when it leaves them out (all
// but isAiCreated, which create forces).
void addFileDefaults(json::Value& object);

// Reads an activity file that must hold one JSON object:
// "读取JSON文件失败: %w" / "解析JSON文件失败: %w". A file holding the
// literal null is refused like any other non-object.
Result<json::Value> readActivityFile(const std::string& path);

}  // namespace brivon::cmd
