/*
 * Gives the service's routes typed functions that build the request and decode the data that comes
 * back. Failures are kept in two layers: a Result fails when the call itself failed, while data
 * that arrived but could not be read is reported inside the answer, next to the received text. The
 * raw variants hand back the reply undecoded, and most decoding functions build on them or on the
 * shared `decoded` helper.
 */
#include "cmd/shared/api.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "base/display_text.h"
#include "base/text.h"
#include "model/decode.h"

namespace brivon::cmd::api {

namespace {

// The answer's data read into T by the record decoder.
template <class T>
Result<Decoded<T>> decoded(Reply reply) {
  // A failed call ends here, but a failed decode does not: its error goes into out.decoded and the
  // data is still handed over. Decoding has to come before the move below, because it reads a view
  // of the very string that is moved away.
  if (!reply.ok()) return reply.error();
  Decoded<T> out;
  out.decoded = model::decodeInto(std::string_view(reply->Data), out.record);
  out.data = std::move(reply->Data);
  return out;
}

// Truncation towards zero; values beyond int64 stick at its limits instead
// of overflowing.
std::int64_t truncateToInt64(double d) {
  // 2^63 is exact as a double, while the largest int64, 2^63 - 1, is not, so the upper test is >=
  // against 2^63. The lower test is a plain <, as -2^63 is itself a valid int64. For example 3.9
  // gives 3, -3.9 gives -3 and 1e19 gives the upper limit.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (d >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (d < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(d));
}

// The detail data: the record, and the generic object parsed as generic
// values are (a document turned generic would lose a "-0", which goes back
// to the service as received).
void readDetail(DetailAnswer& answer) {
  // The two readings are independent: a record that does not decode leaves the generic object
  // usable, and the other way round. Each keeps its own error.
  answer.decoded = model::decodeInto(std::string_view(answer.data), answer.record);
  Result<json::Value> parsed = json::parse(answer.data);
  if (!parsed.ok()) {
    answer.object = wrap("解析活动详情失败: ", parsed.error());
    return;
  }
  if (parsed->is_null()) return;  // the empty object it started with
  if (!parsed->is_object()) {
    answer.object = Error{"解析活动详情失败: 数据不是 JSON 对象 (" +
                          std::string(json::kindName(parsed->type())) + ")"};
    return;
  }
  answer.object = std::move(parsed);
}

// data.smallCode when it is a non-empty string; "" when data is null or
// holds none; an error when data is neither an object nor null.
void readSmallCode(Decoded<std::string>& answer) {
  // Reads answer.data, so the caller must have moved the reply's data there first. A missing key
  // or one of another type is no error: {"smallCode":5} leaves the record empty and `decoded`
  // untouched.
  Result<json::Value> parsed = json::parse(answer.data);
  if (!parsed.ok()) {
    answer.decoded = parsed.error();
    return;
  }
  if (parsed->is_null()) return;
  if (!parsed->is_object()) {
    answer.decoded = Error{"数据不是 JSON 对象 (" + std::string(json::kindName(parsed->type())) + ")"};
    return;
  }
  const auto it = parsed->find("smallCode");
  if (it != parsed->end() && it->is_string()) answer.record = it->get<std::string>();
}

// Asked page by page, or many pages at once by an export.
constexpr const char* kSignListMorePath = "/activity/getSignListMore";

json::Value signListMoreBody(std::int64_t id, std::int64_t pageNum, std::int64_t pageSize) {
  // A braced list of pairs that each begin with a string becomes a JSON object. Single pages and
  // batches share this body, so the two kinds of request differ only in their page numbers and
  // sizes.
  return json::Value{
      {"activityId", id}, {"pageNum", pageNum}, {"pageSize", pageSize}, {"signShowType", 1}};
}

}  // namespace

Result<Decoded<model::QRCodeResponse>> requestLoginQRCode(client::Client& c) {
  return decoded<model::QRCodeResponse>(c.post("/cli/login/qrcode", std::nullopt));
}

Result<Decoded<model::LoginStatusResponse>> pollLoginStatus(client::Client& c,
                                                            const std::string& sceneKey) {
  return decoded<model::LoginStatusResponse>(c.get("/cli/login/status?key=" + sceneKey));
}

Reply fetchUserInfoRaw(client::Client& c) { return c.get("/cli/user/info"); }

Result<Decoded<model::UserInfoResponse>> fetchUserInfo(client::Client& c) {
  return decoded<model::UserInfoResponse>(fetchUserInfoRaw(c));
}

Reply fetchActivityListRaw(client::Client& c, const json::Value& body) {
  return c.post("/mine/getCreateList", body);
}

Result<Decoded<model::ActivityList>> fetchActivityList(client::Client& c,
                                                       const json::Value& body) {
  Reply reply = fetchActivityListRaw(c, body);
  if (!reply.ok()) return reply.error();
  Decoded<model::ActivityList> out;
  // This decoder returns the whole list instead of filling a record, so on failure out.record
  // stays an empty default and only out.decoded tells the caller why.
  Result<model::ActivityList> list = model::decodeActivityList(reply->Data);
  if (list.ok()) {
    out.record = std::move(list.value());
  } else {
    out.decoded = list.error();
  }
  out.data = std::move(reply->Data);
  return out;
}

Reply fetchDetailRaw(client::Client& c, std::int64_t id) {
  return c.post("/activity/activityDetail", json::Value{{"activityId", id}});
}

Result<DetailAnswer> fetchDetail(client::Client& c, std::int64_t id) {
  Reply reply = fetchDetailRaw(c, id);
  if (!reply.ok()) return reply.error();
  DetailAnswer answer;
  // The data moves into the answer first because readDetail reads it from there.
  answer.data = std::move(reply->Data);
  readDetail(answer);
  return answer;
}

Result<Decoded<std::vector<model::SignListDetail>>> fetchFormItems(
    client::Client& c, const std::string& activityKey) {
  return decoded<std::vector<model::SignListDetail>>(
      c.post("/activity/activityListItems", json::Value{{"activityKey", activityKey}}));
}

Reply saveActivity(client::Client& c, const json::Value& body) {
  return c.post("/activity/updateActivity", body);
}

// Null counts as id 0, which callers have to tell from a real id. A number is read as a double, so
// 45480 and 45480.0 both give 45480, while the string "45480" is refused.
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

Result<Decoded<std::int64_t>> createActivity(client::Client& c, const json::Value& body) {
  Reply reply = saveActivity(c, body);
  if (!reply.ok()) return reply.error();
  Decoded<std::int64_t> out;
  // By now the service has accepted the request. An id that cannot be read is therefore reported
  // in out.decoded and not as a failed call, so a caller can tell this from a creation that was
  // refused.
  Result<std::int64_t> id = parseCreatedID(reply->Data);
  if (id.ok()) {
    out.record = *id;
  } else {
    out.decoded = id.error();
  }
  out.data = std::move(reply->Data);
  return out;
}

Reply saveSignList(client::Client& c, std::int64_t id, const json::Value& signList) {
  return c.post("/activity/updateActivitySignList",
                json::Value{{"id", id}, {"signList", signList}});
}

Result<Decoded<std::string>> fetchActivityCode(client::Client& c, std::int64_t activityID) {
  const std::string id = std::to_string(activityID);
  json::Value body = json::Value::object();
  body["activityId"] = id;  // a string here, unlike every other call
  body["page"] = "pages/brivonGroupDetails/brivonGroupDetails";
  // For activity 45480 this gives "id=45480&st=see".
  body["scene"] = "id=" + id + "&st=see";
  Reply reply = c.post("/activity/getActivityCode", body);
  if (!reply.ok()) return reply.error();
  Decoded<std::string> out;
  out.data = std::move(reply->Data);
  readSmallCode(out);
  return out;
}

Reply fetchSignListMoreRaw(client::Client& c, std::int64_t id, std::int64_t pageNum,
                           std::int64_t pageSize) {
  return c.post(kSignListMorePath, signListMoreBody(id, pageNum, pageSize));
}

// The bodies are built up front, one for each page with both ends included, and a lastPage below
// firstPage yields none.
void fetchSignListPages(client::Client& c, std::int64_t id, std::int64_t firstPage,
                        std::int64_t lastPage, std::int64_t pageSize, std::size_t inFlight,
                        const SignPageSink& onPage) {
  std::vector<json::Value> bodies;
  for (std::int64_t page = firstPage; page <= lastPage; ++page) {
    bodies.push_back(signListMoreBody(id, page, pageSize));
  }
  // The page number is worked out from the body's index, not from the order of the replies: with
  // firstPage 3, index 2 is page 5. A failed reply is passed to the sink like any other.
  c.postEach(kSignListMorePath, bodies, inFlight, [&](std::size_t i, Reply reply) {
    onPage(firstPage + static_cast<std::int64_t>(i), std::move(reply));
  });
}

// Decoding is kept apart from fetching so that replies handed out by fetchSignListPages can be
// read the same way as those of fetchSignListMore.
Result<Decoded<model::SignListPage>> decodeSignListPage(Reply reply) {
  return decoded<model::SignListPage>(std::move(reply));
}

Result<Decoded<model::SignListPage>> decodeSignListPageOfAll(Reply reply) {
  if (!reply.ok()) return reply.error();
  Decoded<model::SignListPage> out;
  out.decoded = model::decodeSignListPageOfAll(reply->Data, out.record);
  out.data = std::move(reply->Data);
  return out;
}

Result<Decoded<model::SignRowsPage>> decodeSignRowsPage(Reply reply, model::SignCellForm form) {
  if (!reply.ok()) return reply.error();
  Decoded<model::SignRowsPage> out;
  // As with the activity list, unreadable data leaves the record at its default and still returns
  // the received text.
  Result<model::SignRowsPage> page = model::readSignRowsPage(reply->Data, form);
  if (page.ok()) {
    out.record = std::move(*page);
  } else {
    out.decoded = page.error();
  }
  out.data = std::move(reply->Data);
  return out;
}

Result<Decoded<model::SignListPage>> fetchSignListMore(client::Client& c, std::int64_t id,
                                                       std::int64_t pageNum,
                                                       std::int64_t pageSize) {
  return decodeSignListPage(fetchSignListMoreRaw(c, id, pageNum, pageSize));
}

Result<Decoded<model::FormReply>> fetchForm(client::Client& c, std::int64_t id) {
  // The form comes along with a page of sign-ups, so the smallest page, one row, is enough to get
  // it.
  return decoded<model::FormReply>(fetchSignListMoreRaw(c, id, 1, 1));
}

Reply updateSignList(client::Client& c, std::int64_t id, std::vector<json::Value> fields,
                     const std::string& groupName) {
  // The fields travel inside a single named group. The explicit array() below keeps that one group
  // wrapped in a list, since braces around a single JSON value can be taken as a copy of the
  // value.
  json::Value group{{"signListName", groupName}, {"signField", std::move(fields)}};
  return c.post("/activity/updateSignList",
                json::Value{{"id", id}, {"signList", json::Value::array({std::move(group)})}});
}

Reply signUp(client::Client& c, std::int64_t id, const std::string& name,
             const std::string& signInfo) {
  // Only the id, name and signInfo vary between calls. signInfo is a string within the body, so
  // the answers must already be serialised by the caller. projectVos needs array(), because empty
  // braces would make it null instead of [].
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
  // Without a user id the key is left out altogether, not sent as null or 0.
  if (userID) body["userId"] = *userID;
  return c.post("/activity/signDel", body);
}

Reply clearSignUps(client::Client& c, std::int64_t id) {
  return c.post("/activity/delSignOrder", json::Value{{"activityId", id}});
}

Result<client::Client::RawAnswer> callPath(client::Client& c, const std::string& method,
                                           const std::string& path, const std::string& body) {
  // The path is checked before anything is sent. A full address fails here, and so does an empty
  // path, as neither begins with a slash.
  if (!path.starts_with('/')) {
    return Error{"路径必须以 / 开头，不接受完整地址: " + text::displayValue(path)};
  }
  // A blank would end the target early in an HTTP request line, and a line break would end the
  // line itself. A query such as "/a?q=x y" has to arrive already encoded, with %20 for the blank.
  if (text::hasControlChar(path) || path.find(' ') != std::string::npos) {
    return Error{"路径不能含有空白或控制字符"};
  }
  return c.call(method, path, body);
}

}  // namespace brivon::cmd::api
