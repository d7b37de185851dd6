#include "cmd/shared/api.h"

#include <optional>

namespace brivon::cmd::api {

Reply requestLoginQRCode(client::Client& c) { return c.post("/cli/login/qrcode", std::nullopt); }

Reply pollLoginStatus(client::Client& c, const std::string& sceneKey) {
  return c.get("/cli/login/status?key=" + sceneKey);
}

Reply fetchUserInfo(client::Client& c) { return c.get("/cli/user/info"); }

Reply fetchActivityList(client::Client& c, const json::Value& body) {
  return c.post("/mine/getCreateList", body);
}

Reply fetchDetail(client::Client& c, std::int64_t id) {
  return c.post("/activity/activityDetail", json::Value{{"activityId", id}});
}

Reply fetchFormItems(client::Client& c, const std::string& activityKey) {
  return c.post("/activity/activityListItems", json::Value{{"activityKey", activityKey}});
}

Reply saveActivity(client::Client& c, const json::Value& body) {
  return c.post("/activity/updateActivity", body);
}

Reply saveSignList(client::Client& c, std::int64_t id, const json::Value& signList) {
  return c.post("/activity/updateActivitySignList",
                json::Value{{"id", id}, {"signList", signList}});
}

Reply saveClockIn(client::Client& c, std::int64_t id, const json::Value& fmClockIn) {
  return c.post("/activity/updatefmClockIn", json::Value{{"fmClockIn", fmClockIn}, {"id", id}});
}

Reply stopActivity(client::Client& c, std::int64_t id, std::int64_t userID) {
  return c.post("/activity/earlyTermination",
                json::Value{{"id", id}, {"is_it_over", 2}, {"userId", userID}});
}

Reply startActivity(client::Client& c, std::int64_t id) {
  return c.post("/activity/startImmediately", json::Value{{"id", id}});
}

Reply restartActivity(client::Client& c, std::int64_t id, const std::string& beginTime,
                      const std::string& endTime) {
  return c.post("/activity/restartActivity",
                json::Value{{"beginTime", beginTime}, {"endTime", endTime}, {"id", id}});
}

Reply deleteActivity(client::Client& c, std::int64_t id) {
  return c.post("/mine/delActivity", json::Value{{"activityId", id}});
}

}  // namespace brivon::cmd::api
