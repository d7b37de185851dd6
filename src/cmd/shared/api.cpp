#include "cmd/shared/api.h"

#include <optional>

namespace brivon::cmd::api {

Reply requestLoginQRCode(client::Client& c) { return c.Post("/cli/login/qrcode", std::nullopt); }

Reply pollLoginStatus(client::Client& c, const std::string& sceneKey) {
  return c.Get("/cli/login/status?key=" + sceneKey);
}

Reply fetchUserInfo(client::Client& c) { return c.Get("/cli/user/info"); }

Reply fetchActivityList(client::Client& c, const json::Value& body) {
  return c.Post("/mine/getCreateList", body);
}

Reply fetchDetail(client::Client& c, std::int64_t id) {
  return c.Post("/activity/activityDetail", json::Value{{"activityId", id}});
}

Reply fetchFormItems(client::Client& c, const std::string& activityKey) {
  return c.Post("/activity/activityListItems", json::Value{{"activityKey", activityKey}});
}

Reply saveActivity(client::Client& c, const json::Value& body) {
  return c.Post("/activity/updateActivity", body);
}

Reply saveSignList(client::Client& c, std::int64_t id, const json::Value& signList) {
  return c.Post("/activity/updateActivitySignList",
                json::Value{{"id", id}, {"signList", signList}});
}

Reply saveClockIn(client::Client& c, std::int64_t id, const json::Value& fmClockIn) {
  return c.Post("/activity/updatefmClockIn", json::Value{{"fmClockIn", fmClockIn}, {"id", id}});
}

Reply stopActivity(client::Client& c, std::int64_t id, std::int64_t userID) {
  return c.Post("/activity/earlyTermination",
                json::Value{{"id", id}, {"is_it_over", 2}, {"userId", userID}});
}

Reply startActivity(client::Client& c, std::int64_t id) {
  return c.Post("/activity/startImmediately", json::Value{{"id", id}});
}

Reply restartActivity(client::Client& c, std::int64_t id, const std::string& beginTime,
                      const std::string& endTime) {
  return c.Post("/activity/restartActivity",
                json::Value{{"beginTime", beginTime}, {"endTime", endTime}, {"id", id}});
}

Reply deleteActivity(client::Client& c, std::int64_t id) {
  return c.Post("/mine/delActivity", json::Value{{"activityId", id}});
}

}  // namespace brivon::cmd::api
