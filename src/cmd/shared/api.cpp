#include "cmd/shared/api.h"

#include <optional>

namespace brivon::cmd::api {

Reply requestLoginQRCode(client::Client& c) { return c.post("/cli/login/qrcode", std::nullopt); }

Reply pollLoginStatus(client::Client& c, const std::string& sceneKey) {
  return c.get("/cli/login/status?key=" + sceneKey);
}

Reply fetchUserInfo(client::Client& c) { return c.get("/cli/user/info"); }

Reply fetchActivityList(client::Client& c, const json::Value& body,
                        const client::DataReader& readRows) {
  return c.post("/mine/getCreateList", body, readRows);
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

Reply fetchActivityCode(client::Client& c, std::int64_t activityID) {
  const std::string id = std::to_string(activityID);
  json::Value body = json::Value::object();
  body["activityId"] = id;  // a string here, unlike every other call
  body["page"] = "pages/brivonGroupDetails/brivonGroupDetails";
  body["scene"] = "id=" + id + "&st=see";
  return c.post("/activity/getActivityCode", body);
}

Reply fetchSignListMore(client::Client& c, std::int64_t id, std::int64_t pageNum,
                        std::int64_t pageSize) {
  return c.post(
      "/activity/getSignListMore",
      json::Value{
          {"activityId", id}, {"pageNum", pageNum}, {"pageSize", pageSize}, {"signShowType", 1}});
}

Reply updateSignList(client::Client& c, std::int64_t id, std::vector<json::Value> fields,
                     const std::string& groupName) {
  json::Value group{{"signListName", groupName}, {"signField", std::move(fields)}};
  return c.post("/activity/updateSignList",
                json::Value{{"id", id}, {"signList", json::Value::array({std::move(group)})}});
}

Reply signUp(client::Client& c, std::int64_t id, const std::string& name,
             const std::string& signInfo) {
  return c.post("/activity/sign", json::Value{{"activityId", id},
                                              {"fmSignListId", ""},
                                              {"generalCheckTimes", 1},
                                              {"joinNum", 1},
                                              {"listGroupName", ""},
                                              {"name", name},
                                              {"projectVos", json::Value::array()},
                                              {"signInfo", signInfo}});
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

Reply deleteSignUp(client::Client& c, std::int64_t id, std::int64_t orderID,
                   std::optional<std::int64_t> userID) {
  json::Value body{{"activityId", id}, {"id", orderID}, {"updateName", "CLI删除"}};
  if (userID) body["userId"] = *userID;
  return c.post("/activity/signDel", body);
}

Reply clearSignUps(client::Client& c, std::int64_t id) {
  return c.post("/activity/delSignOrder", json::Value{{"activityId", id}});
}

}  // namespace brivon::cmd::api
