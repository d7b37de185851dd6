// Every call the commands make to the service: its path, its method, the
// shape of its body, and the reading of its answer. A command turns its
// options into one of these calls and prints the result; no command spells
// a path or decodes the service's text. Errors of the exchange are the
// client's own; each caller wraps them as its situation asks.
//
// A call whose data a command reads answers with the record (Decoded<T>);
// its ...Raw variant answers with the data as received, for --json. A call
// whose data is only shown ("响应: %s") or passed on answers raw (Reply).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "client/client.h"
#include "json/json.h"
#include "model/activity_list.h"
#include "model/activity_records.h"
#include "model/login_records.h"
#include "model/sign_list_page.h"
#include "model/sign_rows.h"

namespace brivon::cmd::api {

// The envelope with its `data` as received.
using Reply = Result<client::APIResponse>;

// A call's data read into its record as far as it fits. `decoded` is the
// first thing that did not (the parser's message when the data is not
// JSON, else the first type mismatch); the record holds whatever did, and
// each caller decides whether a part will do. `data` is the text as
// received, for the messages that quote it.
template <class T>
struct Decoded {
  T record{};
  Status decoded;
  std::string data;
};

// Login by QR code: POST "/cli/login/qrcode" without a body, then
// GET "/cli/login/status?key=<sceneKey>" until the phone confirms.
Result<Decoded<model::QRCodeResponse>> requestLoginQRCode(client::Client& c);
Result<Decoded<model::LoginStatusResponse>> pollLoginStatus(client::Client& c,
                                                            const std::string& sceneKey);

// GET "/cli/user/info": the logged-in user's profile.
Result<Decoded<model::UserInfoResponse>> fetchUserInfo(client::Client& c);
Reply fetchUserInfoRaw(client::Client& c);

// POST "/mine/getCreateList" with the list's body (page, size, kind, state):
// the rows in either of the data's forms (model::decodeActivityList).
Result<Decoded<model::ActivityList>> fetchActivityList(client::Client& c, const json::Value& body);
Reply fetchActivityListRaw(client::Client& c, const json::Value& body);

// The detail call's data, read once: the record, and the generic object
// for the commands that send the detail back or read what no record holds.
struct DetailAnswer : Decoded<model::ActivityDetailData> {
  // The data as a generic object (null reads as an empty one), or
  // "解析活动详情失败: %w" when it is not JSON, "解析活动详情失败: 数据不是
  // JSON 对象 (<kind>)" when it is JSON but no object.
  Result<json::Value> object = json::Value::object();
};

// POST "/activity/activityDetail" {"activityId": id}.
Result<DetailAnswer> fetchDetail(client::Client& c, std::int64_t id);
Reply fetchDetailRaw(client::Client& c, std::int64_t id);

// POST "/activity/activityListItems" {"activityKey": key}: the form items.
Result<Decoded<std::vector<model::SignListDetail>>> fetchFormItems(client::Client& c,
                                                                    const std::string& activityKey);

// POST "/activity/updateActivity": creates the activity when `body` has no
// id, changes the one it names otherwise.
Reply saveActivity(client::Client& c, const json::Value& body);

// The new activity's ID from the create call's data: a JSON number
// truncated towards zero (null gives 0); anything else is an error.
Result<std::int64_t> parseCreatedID(std::string_view data);

// saveActivity for a body without an id: the new activity's ID as
// parseCreatedID reads it (0 when it cannot; `decoded` says why).
Result<Decoded<std::int64_t>> createActivity(client::Client& c, const json::Value& body);

// POST "/activity/updateActivitySignList" {"id": id, "signList": signList}.
Reply saveSignList(client::Client& c, std::int64_t id, const json::Value& signList);

// POST "/activity/getSignListMore" {"activityId", "pageNum", "pageSize",
// "signShowType": 1}: one page of sign-up records (pageInfo) and the form
// (fieldList).
Result<Decoded<model::SignListPage>> fetchSignListMore(client::Client& c, std::int64_t id,
                                                       std::int64_t pageNum,
                                                       std::int64_t pageSize);
Reply fetchSignListMoreRaw(client::Client& c, std::int64_t id, std::int64_t pageNum,
                           std::int64_t pageSize);

// Told of each page's answer as it arrives: its page number and the reply
// as received (decodeSignListPage reads it).
using SignPageSink = std::function<void(std::int64_t page, Reply reply)>;

// The requests of fetchSignListMore for every page from `firstPage` to
// `lastPage`, up to `inFlight` under way at once; `onPage` hears of each
// page exactly once, in the order the answers arrive, while later ones may
// still be on their way. The replies are left to the caller to read, so
// that reading one need not hold back the requests.
void fetchSignListPages(client::Client& c, std::int64_t id, std::int64_t firstPage,
                        std::int64_t lastPage, std::int64_t pageSize, std::size_t inFlight,
                        const SignPageSink& onPage);

// A reply of POST "/activity/getSignListMore" read as fetchSignListMore
// reads it.
Result<Decoded<model::SignListPage>> decodeSignListPage(Reply reply);

// The same reply read for a reading of every page (signups --all): a
// total that is no integer reads as 0 instead of failing the page.
Result<Decoded<model::SignListPage>> decodeSignListPageOfAll(Reply reply);

// The same reply read for the export: each record's cells in `form`
// (model/sign_rows.h). Like decodeSignListPageOfAll about the total.
Result<Decoded<model::SignRowsPage>> decodeSignRowsPage(Reply reply, model::SignCellForm form);

// The form alone: fetchSignListMore's first page of one, of which only
// fieldList is read.
Result<Decoded<model::FormReply>> fetchForm(client::Client& c, std::int64_t id);

// POST "/activity/updateSignList" {"id": id, "signList": [{"signListName":
// groupName, "signField": fields}]}: rewrites the whole form from `fields`.
// fields always names the group "报名信息"; edit keeps the name of the
// activity's first group.
Reply updateSignList(client::Client& c, std::int64_t id, std::vector<json::Value> fields,
                     const std::string& groupName = "报名信息");

// POST "/activity/getActivityCode" {"activityId": "<id>", "page": the
// mini-program's detail page, "scene": "id=<id>&st=see"}: the activity's
// mini-program code image. The record is data.smallCode, a path on the
// image host: empty when data is null or has no non-empty string there;
// `decoded` fails when data is neither an object nor null.
Result<Decoded<std::string>> fetchActivityCode(client::Client& c, std::int64_t activityID);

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

// A call the commands do not make themselves (brivon api): `method` ("GET"
// or "POST") to `path` on the client's own server, a POST carrying `body`
// exactly as given (empty: none). The path is the service's, never an
// address of its own, so the token cannot leave its origin: it must start
// with "/" (a query may follow), else "路径必须以 / 开头，不接受完整地址:
// <path>"; a blank or control character in it is refused with
// "路径不能含有空白或控制字符". Both before anything is sent.
Result<client::Client::RawAnswer> callPath(client::Client& c, const std::string& method,
                                           const std::string& path, const std::string& body);

}  // namespace brivon::cmd::api
