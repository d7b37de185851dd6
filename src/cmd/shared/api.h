// Every call the commands make to the service: its path, its method, the
// envelope, the reading of its answer, and the wording of its failures. A
// command fills the request's record (model/) and prints the result; no
// command spells a path or a wire key, decodes the service's text, or
// words a call's failure itself.
//
// A call whose data a command reads answers with the record (Decoded<T>);
// its ...Raw variant answers with the data as received, for --json. A call
// whose data is only shown ("响应: %s") or passed on answers raw (Reply),
// with the client's errors left for the caller to word as its step asks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "client/client.h"
#include "json/json.h"
#include "model/activity_body.h"
#include "model/activity_list.h"
#include "model/activity_records.h"
#include "model/activity_requests.h"
#include "model/form_requests.h"
#include "model/login_records.h"
#include "model/sign_list_page.h"
#include "model/sign_rows.h"
#include "model/signup_requests.h"

namespace brivon::cmd::api {

// The envelope with its `data` as received.
using Reply = Result<client::APIResponse>;

// A call's data read into its record as far as it fits. `decodeStatus` is
// the first thing that did not (the parser's message when the data is not
// JSON, else the first type mismatch); the record holds whatever did.
// `rawData` is the text as received, for the messages that quote it.
template <class T>
struct Decoded {
  T record{};
  Status decodeStatus;
  std::string rawData;
};

// How a command uses a call's answer, where it can use it in two ways.
// Either way a failed call is an error in the call's wording (its
// callFailed prefix before the client's message):
// - Required: the data must decode whole, else the decoding's failure is
//   the error (decodeFailed before the decoder's message);
// - Lenient: whatever decoded will do; decodeStatus still says what did not.
enum class Use { Required, Lenient };

// The wording of one call's failures, the same for every command.
struct Wording {
  std::string_view callFailed;    // the call did not go through
  std::string_view decodeFailed;  // its data did not decode
  bool quotesRawData = false;     // "\n原始数据: <data>" after the decoder's message
};

inline constexpr Wording kUserInfo{"获取用户信息失败: ", "解析用户信息失败: "};
inline constexpr Wording kActivityList{"获取活动列表失败: ", "解析活动列表失败: ", true};
inline constexpr Wording kDetail{"获取活动详情失败: ", "解析活动详情失败: "};
inline constexpr Wording kCreated{"创建活动失败: ", "解析活动ID失败: "};
inline constexpr Wording kForm{"获取填表项失败: ", "解析填表项失败: "};

// Login by QR code: POST "/cli/login/qrcode" without a body, then
// GET "/cli/login/status?key=<sceneKey>" until the phone confirms.
Result<Decoded<model::QRCodeResponse>> requestLoginQRCode(client::Client& c);
Result<Decoded<model::LoginStatusResponse>> pollLoginStatus(client::Client& c,
                                                            const std::string& sceneKey);

// GET "/cli/user/info": the logged-in user's profile (kUserInfo).
Result<Decoded<model::UserInfoResponse>> fetchUserInfo(client::Client& c, Use use);
Reply fetchUserInfoRaw(client::Client& c);

// POST "/mine/getCreateList": the rows in either of the data's forms
// (model::decodeActivityList), required (kActivityList).
Result<Decoded<model::ActivityList>> fetchActivityList(client::Client& c,
                                                       const model::ActivityListRequest& request);
Reply fetchActivityListRaw(client::Client& c, const model::ActivityListRequest& request);

// The detail call's data, read once: the record, and the generic object
// for the commands that send the detail back or read what no record holds.
struct DetailAnswer : Decoded<model::ActivityDetailData> {
  // The data as a generic object (null reads as an empty one), or
  // kDetail's decodeFailed before the parser's message when it is not
  // JSON, or before "数据不是 JSON 对象 (<kind>)" when it is JSON but no
  // object.
  Result<json::Value> object = json::Value::object();
};

// POST "/activity/activityDetail" (model::ActivityIDRequest; kDetail).
Result<DetailAnswer> fetchDetail(client::Client& c, std::int64_t id, Use use);
Reply fetchDetailRaw(client::Client& c, std::int64_t id);

// POST "/activity/activityListItems" (model::FormItemsRequest): the form
// items when the call went through and they decoded whole; nullopt
// otherwise (they only decorate what is shown).
std::optional<std::vector<model::SignListDetail>> fetchFormItems(client::Client& c,
                                                                 const std::string& activityKey);

// POST "/activity/updateActivity": creates the activity when `body` has no
// id, changes the one it names otherwise.
Reply saveActivity(client::Client& c, const model::ActivityBody& body);

// The new activity's ID from the create call's data: a JSON number
// truncated towards zero (null gives 0); anything else is an error.
Result<std::int64_t> parseCreatedID(std::string_view data);

// saveActivity for a body without an id: the new activity's ID as
// parseCreatedID reads it (0 when it cannot; `decodeStatus` says why;
// kCreated).
Result<Decoded<std::int64_t>> createActivity(client::Client& c, const model::ActivityBody& body,
                                             Use use);

// POST "/activity/updateActivitySignList": the form groups as given.
Reply saveSignList(client::Client& c, const model::FormGroupsRequest& request);

// POST "/activity/getSignListMore" (model::SignListPageRequest): one page
// of sign-up records (pageInfo) and the form (fieldList).
Result<Decoded<model::SignListPage>> fetchSignListMore(client::Client& c, std::int64_t id,
                                                       std::int64_t pageNum, std::int64_t pageSize);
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
// fieldList is read, required (kForm). The raw variant words a failed call
// alike.
Result<Decoded<model::FormReply>> fetchForm(client::Client& c, std::int64_t id);
Reply fetchFormRaw(client::Client& c, std::int64_t id);

// POST "/activity/updateSignList": rewrites the whole form
// (model::formRewriteRequest).
Reply updateSignList(client::Client& c, const model::FormRewriteRequest& request);

// POST "/activity/getActivityCode" (model::activityCodeRequest): the
// activity's mini-program code image. The record is data.smallCode, a path
// on the image host: empty when data is null or has no non-empty string
// there; `decodeStatus` fails when data is neither an object nor null.
Result<Decoded<std::string>> fetchActivityCode(client::Client& c, std::int64_t activityID);

// POST "/activity/sign": signs the logged-in user up.
Reply signUp(client::Client& c, const model::SignUpRequest& request);

// POST "/activity/updatefmClockIn": the clock-in settings.
Reply saveClockIn(client::Client& c, const model::ClockInRequest& request);

// POST "/activity/earlyTermination" (model::StopActivityRequest).
Reply stopActivity(client::Client& c, std::int64_t id, std::int64_t userID);

// POST "/activity/startImmediately" (model::ActivityRequest).
Reply startActivity(client::Client& c, std::int64_t id);

// POST "/activity/restartActivity" (model::RestartActivityRequest); the
// times go out exactly as given.
Reply restartActivity(client::Client& c, std::int64_t id, const std::string& beginTime,
                      const std::string& endTime);

// POST "/mine/delActivity" (model::ActivityIDRequest).
Reply deleteActivity(client::Client& c, std::int64_t id);

// POST "/activity/signDel" (model::SignUpDeletion).
Reply deleteSignUp(client::Client& c, const model::SignUpDeletion& request);

// POST "/activity/delSignOrder" (model::ActivityIDRequest): every sign-up
// goes.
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
