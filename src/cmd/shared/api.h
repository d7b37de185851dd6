// Every call the commands make to the service: its path, its method and the
// shape of its body. A command turns its options into one of these calls
// and prints the result; no command spells a path. Errors are the client's
// own; each caller wraps them as its situation asks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "client/client.h"
#include "json/json.h"

namespace brivon::cmd::api {

using Reply = Result<client::APIResponse>;

// Login by QR code: POST "/cli/login/qrcode" without a body, then
// GET "/cli/login/status?key=<sceneKey>" until the phone confirms.
Reply requestLoginQRCode(client::Client& c);
Reply pollLoginStatus(client::Client& c, const std::string& sceneKey);

// GET "/cli/user/info": the logged-in user's profile.
Reply fetchUserInfo(client::Client& c);

// POST "/mine/getCreateList" with the list's body (page, size, kind, state);
// `readRows`, when set, reads the data in the client's own pass.
Reply fetchActivityList(client::Client& c, const json::Value& body,
                        const client::DataReader& readRows = {});

// POST "/activity/activityDetail" {"activityId": id}.
Reply fetchDetail(client::Client& c, std::int64_t id);

// POST "/activity/activityListItems" {"activityKey": key}: the form items.
Reply fetchFormItems(client::Client& c, const std::string& activityKey);

// POST "/activity/updateActivity": creates the activity when `body` has no
// id, changes the one it names otherwise.
Reply saveActivity(client::Client& c, const json::Value& body);

// POST "/activity/updateActivitySignList" {"id": id, "signList": signList}.
Reply saveSignList(client::Client& c, std::int64_t id, const json::Value& signList);

// POST "/activity/getSignListMore" {"activityId", "pageNum", "pageSize",
// "signShowType": 1}: one page of sign-up records (pageInfo) and the form
// (fieldList).
Reply fetchSignListMore(client::Client& c, std::int64_t id, std::int64_t pageNum,
                        std::int64_t pageSize);

// POST "/activity/updateSignList" {"id": id, "signList": [{"signListName":
// groupName, "signField": fields}]}: rewrites the whole form from `fields`.
// fields always names the group "报名信息"; edit keeps the name of the
// activity's first group.
Reply updateSignList(client::Client& c, std::int64_t id, std::vector<json::Value> fields,
                     const std::string& groupName = "报名信息");

// POST "/activity/getActivityCode" {"activityId": "<id>", "page": the
// mini-program's detail page, "scene": "id=<id>&st=see"}: the activity's
// mini-program code image (data.smallCode, a path on the image host).
Reply fetchActivityCode(client::Client& c, std::int64_t activityID);

// POST "/activity/sign": signs the logged-in user up. `signInfo` is the
// answers' JSON text, sent inside a string; `name` may be empty.
Reply signUp(client::Client& c, std::int64_t id, const std::string& name,
             const std::string& signInfo);

// POST "/activity/updatefmClockIn" {"fmClockIn": fmClockIn, "id": id}.
Reply saveClockIn(client::Client& c, std::int64_t id, const json::Value& fmClockIn);

// POST "/activity/earlyTermination" {"id", "is_it_over": 2, "userId"}.
Reply stopActivity(client::Client& c, std::int64_t id, std::int64_t userID);

// POST "/activity/startImmediately" {"id": id}.
Reply startActivity(client::Client& c, std::int64_t id);

// POST "/activity/restartActivity" {"beginTime", "endTime", "id"}; the
// times go out exactly as given.
Reply restartActivity(client::Client& c, std::int64_t id, const std::string& beginTime,
                      const std::string& endTime);

// POST "/mine/delActivity" {"activityId": id}.
Reply deleteActivity(client::Client& c, std::int64_t id);

// POST "/activity/signDel" {"activityId", "id": orderID, "updateName":
// "CLI删除"}, with "userId" only when `userID` is given.
Reply deleteSignUp(client::Client& c, std::int64_t id, std::int64_t orderID,
                   std::optional<std::int64_t> userID);

// POST "/activity/delSignOrder" {"activityId": id}: every sign-up goes.
Reply clearSignUps(client::Client& c, std::int64_t id);

}  // namespace brivon::cmd::api
