#include "cmd/shared/api.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "base/display_text.h"
#include "base/text.h"
#include "model/decode.h"
#include "model/record.h"

namespace brivon::cmd::api {

namespace {

Reply worded(Reply reply, const Wording& wording) {
  if (!reply.ok()) return wrap(wording.callFailed, reply.error());
  return reply;
}

// The answer as `use` asks, its failures in `wording`.
template <class Answer>
Result<Answer> worded(Result<Answer> answer, const Wording& wording, Use use) {
  if (!answer.ok()) return wrap(wording.callFailed, answer.error());
  if (use == Use::Required && !answer->decodeStatus.ok()) {
    Error e = wrap(wording.decodeFailed, answer->decodeStatus.error());
    if (wording.quotesRawData) e.message += "\n原始数据: " + answer->rawData;
    return e;
  }
  return answer;
}

// The answer's data read into T by the record decoder.
template <class T>
Result<Decoded<T>> decoded(Reply reply) {
  if (!reply.ok()) return reply.error();
  Decoded<T> out;
  out.decodeStatus = model::decodeInto(std::string_view(reply->Data), out.record);
  out.rawData = std::move(reply->Data);
  return out;
}

// Truncation towards zero; values beyond int64 stick at its limits instead
// of overflowing.
std::int64_t truncateToInt64(double d) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (d >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (d < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(d));
}

// The detail data: the record, and the generic object parsed as generic
// values are (a document turned generic would lose a "-0", which goes back
// to the service as received).
void readDetail(DetailAnswer& answer) {
  answer.decodeStatus = model::decodeInto(std::string_view(answer.rawData), answer.record);
  Result<json::Value> parsed = json::parse(answer.rawData);
  if (!parsed.ok()) {
    answer.object = wrap(kDetail.decodeFailed, parsed.error());
    return;
  }
  if (parsed->is_null()) return;  // the empty object it started with
  if (!parsed->is_object()) {
    answer.object = Error{std::string(kDetail.decodeFailed) + "数据不是 JSON 对象 (" +
                          std::string(json::kindName(parsed->type())) + ")"};
    return;
  }
  answer.object = std::move(parsed);
}

// data.smallCode when it is a non-empty string; "" when data is null or
// holds none; an error when data is neither an object nor null.
void readSmallCode(Decoded<std::string>& answer) {
  Result<json::Value> parsed = json::parse(answer.rawData);
  if (!parsed.ok()) {
    answer.decodeStatus = parsed.error();
    return;
  }
  if (parsed->is_null()) return;
  if (!parsed->is_object()) {
    answer.decodeStatus =
        Error{"数据不是 JSON 对象 (" + std::string(json::kindName(parsed->type())) + ")"};
    return;
  }
  const auto it = parsed->find("smallCode");
  if (it != parsed->end() && it->is_string()) answer.record = it->get<std::string>();
}

// Asked page by page, or many pages at once by an export.
constexpr const char* kSignListMorePath = "/activity/getSignListMore";

json::Value signListMoreBody(std::int64_t id, std::int64_t pageNum, std::int64_t pageSize) {
  return model::toBody(
      model::SignListPageRequest{.ActivityID = id, .PageNum = pageNum, .PageSize = pageSize});
}

}  // namespace

Result<Decoded<model::QRCodeResponse>> requestLoginQRCode(client::Client& c) {
  return decoded<model::QRCodeResponse>(c.post("/cli/login/qrcode", std::nullopt));
}

Result<Decoded<model::LoginStatusResponse>> pollLoginStatus(client::Client& c,
                                                            const std::string& sceneKey) {
  return decoded<model::LoginStatusResponse>(c.get("/cli/login/status?key=" + sceneKey));
}

Reply fetchUserInfoRaw(client::Client& c) { return worded(c.get("/cli/user/info"), kUserInfo); }

Result<Decoded<model::UserInfoResponse>> fetchUserInfo(client::Client& c, Use use) {
  return worded(decoded<model::UserInfoResponse>(c.get("/cli/user/info")), kUserInfo, use);
}

namespace {

Reply postActivityList(client::Client& c, const model::ActivityListRequest& request) {
  return c.post("/mine/getCreateList", model::toBody(request));
}

Result<Decoded<model::ActivityList>> readActivityList(Reply reply) {
  if (!reply.ok()) return reply.error();
  Decoded<model::ActivityList> out;
  Result<model::ActivityList> list = model::decodeActivityList(reply->Data);
  if (list.ok()) {
    out.record = std::move(list.value());
  } else {
    out.decodeStatus = list.error();
  }
  out.rawData = std::move(reply->Data);
  return out;
}

Reply postDetail(client::Client& c, std::int64_t id) {
  return c.post("/activity/activityDetail", model::toBody(model::ActivityIDRequest{id}));
}

Result<DetailAnswer> readDetail(Reply reply) {
  if (!reply.ok()) return reply.error();
  DetailAnswer answer;
  answer.rawData = std::move(reply->Data);
  readDetail(answer);
  return answer;
}

}  // namespace

Reply fetchActivityListRaw(client::Client& c, const model::ActivityListRequest& request) {
  return worded(postActivityList(c, request), kActivityList);
}

Result<Decoded<model::ActivityList>> fetchActivityList(client::Client& c,
                                                       const model::ActivityListRequest& request) {
  return worded(readActivityList(postActivityList(c, request)), kActivityList, Use::Required);
}

Reply fetchDetailRaw(client::Client& c, std::int64_t id) {
  return worded(postDetail(c, id), kDetail);
}

Result<DetailAnswer> fetchDetail(client::Client& c, std::int64_t id, Use use) {
  return worded(readDetail(postDetail(c, id)), kDetail, use);
}

std::optional<std::vector<model::SignListDetail>> fetchFormItems(client::Client& c,
                                                                 const std::string& activityKey) {
  auto answer = decoded<std::vector<model::SignListDetail>>(
      c.post("/activity/activityListItems", model::toBody(model::FormItemsRequest{activityKey})));
  if (!answer.ok() || !answer->decodeStatus.ok()) return std::nullopt;
  return std::move(answer->record);
}

Reply saveActivity(client::Client& c, const model::ActivityBody& body) {
  return c.post("/activity/updateActivity", body.object());
}

Result<std::int64_t> parseCreatedID(std::string_view data) {
  Result<json::Value> value = json::parse(data);
  if (!value.ok()) return value.error();
  if (value->is_null()) return std::int64_t{0};
  if (!value->is_number()) {
    return Error{"json: cannot unmarshal " + std::string(json::kindName(value->type())) +
                 " into value of type float64"};
  }
  return truncateToInt64(value->get<double>());
}

Result<Decoded<std::int64_t>> createActivity(client::Client& c, const model::ActivityBody& body,
                                             Use use) {
  Reply reply = saveActivity(c, body);
  if (!reply.ok()) return wrap(kCreated.callFailed, reply.error());
  Decoded<std::int64_t> out;
  Result<std::int64_t> id = parseCreatedID(reply->Data);
  if (id.ok()) {
    out.record = *id;
  } else {
    out.decodeStatus = id.error();
  }
  out.rawData = std::move(reply->Data);
  return worded(Result<Decoded<std::int64_t>>(std::move(out)), kCreated, use);
}

Reply saveSignList(client::Client& c, const model::FormGroupsRequest& request) {
  return c.post("/activity/updateActivitySignList", model::toBody(request));
}

Result<Decoded<std::string>> fetchActivityCode(client::Client& c, std::int64_t activityID) {
  Reply reply =
      c.post("/activity/getActivityCode", model::toBody(model::activityCodeRequest(activityID)));
  if (!reply.ok()) return reply.error();
  Decoded<std::string> out;
  out.rawData = std::move(reply->Data);
  readSmallCode(out);
  return out;
}

Reply fetchSignListMoreRaw(client::Client& c, std::int64_t id, std::int64_t pageNum,
                           std::int64_t pageSize) {
  return c.post(kSignListMorePath, signListMoreBody(id, pageNum, pageSize));
}

void fetchSignListPages(client::Client& c, std::int64_t id, std::int64_t firstPage,
                        std::int64_t lastPage, std::int64_t pageSize, std::size_t inFlight,
                        const SignPageSink& onPage) {
  std::vector<json::Value> bodies;
  for (std::int64_t page = firstPage; page <= lastPage; ++page) {
    bodies.push_back(signListMoreBody(id, page, pageSize));
  }
  c.postEach(kSignListMorePath, bodies, inFlight, [&](std::size_t i, Reply reply) {
    onPage(firstPage + static_cast<std::int64_t>(i), std::move(reply));
  });
}

Result<Decoded<model::SignListPage>> decodeSignListPage(Reply reply) {
  return decoded<model::SignListPage>(std::move(reply));
}

Result<Decoded<model::SignListPage>> decodeSignListPageOfAll(Reply reply) {
  if (!reply.ok()) return reply.error();
  Decoded<model::SignListPage> out;
  out.decodeStatus = model::decodeSignListPageOfAll(reply->Data, out.record);
  out.rawData = std::move(reply->Data);
  return out;
}

Result<Decoded<model::SignRowsPage>> decodeSignRowsPage(Reply reply, model::SignCellForm form) {
  if (!reply.ok()) return reply.error();
  Decoded<model::SignRowsPage> out;
  Result<model::SignRowsPage> page = model::readSignRowsPage(reply->Data, form);
  if (page.ok()) {
    out.record = std::move(*page);
  } else {
    out.decodeStatus = page.error();
  }
  out.rawData = std::move(reply->Data);
  return out;
}

Result<Decoded<model::SignListPage>> fetchSignListMore(client::Client& c, std::int64_t id,
                                                       std::int64_t pageNum,
                                                       std::int64_t pageSize) {
  return decodeSignListPage(fetchSignListMoreRaw(c, id, pageNum, pageSize));
}

Result<Decoded<model::FormReply>> fetchForm(client::Client& c, std::int64_t id) {
  return worded(decoded<model::FormReply>(fetchSignListMoreRaw(c, id, 1, 1)), kForm, Use::Required);
}

Reply fetchFormRaw(client::Client& c, std::int64_t id) {
  return worded(fetchSignListMoreRaw(c, id, 1, 1), kForm);
}

Reply updateSignList(client::Client& c, const model::FormRewriteRequest& request) {
  return c.post("/activity/updateSignList", model::toBody(request));
}

Reply signUp(client::Client& c, const model::SignUpRequest& request) {
  return c.post("/activity/sign", model::toBody(request));
}

Reply saveClockIn(client::Client& c, const model::ClockInRequest& request) {
  return c.post("/activity/updatefmClockIn", model::toBody(request));
}

Reply stopActivity(client::Client& c, std::int64_t id, std::int64_t userID) {
  return c.post("/activity/earlyTermination",
                model::toBody(model::StopActivityRequest{.ID = id, .UserID = userID}));
}

Reply startActivity(client::Client& c, std::int64_t id) {
  return c.post("/activity/startImmediately", model::toBody(model::ActivityRequest{id}));
}

Reply restartActivity(client::Client& c, std::int64_t id, const std::string& beginTime,
                      const std::string& endTime) {
  return c.post("/activity/restartActivity",
                model::toBody(model::RestartActivityRequest{beginTime, endTime, id}));
}

Reply deleteActivity(client::Client& c, std::int64_t id) {
  return c.post("/mine/delActivity", model::toBody(model::ActivityIDRequest{id}));
}

Reply deleteSignUp(client::Client& c, const model::SignUpDeletion& request) {
  return c.post("/activity/signDel", model::toBody(request));
}

Reply clearSignUps(client::Client& c, std::int64_t id) {
  return c.post("/activity/delSignOrder", model::toBody(model::ActivityIDRequest{id}));
}

Result<client::Client::RawAnswer> callPath(client::Client& c, const std::string& method,
                                           const std::string& path, const std::string& body) {
  if (!path.starts_with('/')) {
    return Error{"路径必须以 / 开头，不接受完整地址: " + text::displayValue(path)};
  }
  if (text::hasControlChar(path) || path.find(' ') != std::string::npos) {
    return Error{"路径不能含有空白或控制字符"};
  }
  return c.call(method, path, body);
}

}  // namespace brivon::cmd::api
