#include "cmd/shared/creation.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/detail.h"
#include "model/records.h"
#include "poster/image_host.h"
#include "poster/share.h"

namespace brivon::cmd {

namespace {

// Truncation towards zero; values beyond int64 stick at its limits instead
// of overflowing.
std::int64_t truncateToInt64(double d) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (d >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (d < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(d));
}

// The sharing step, wired to this run's output, transport and viewer.
poster::SharedCode shareActivity(Context& ctx, client::Client& c, std::int64_t activityID,
                                 std::string_view name) {
  poster::ShareEnv env{ctx.out, poster::defaultPosterEnv(ctx.transport), poster::imageHostBase(),
                       ctx.openURL};
  return poster::showQRCode(api::fetchActivityCode(c, activityID), activityID, name, env);
}

std::string textOrNull(const std::optional<std::string>& text) {
  return text ? json::write(json::Value(*text)) : "null";
}

}  // namespace

std::optional<std::string> showActivityKey(Context& ctx, client::Client& c, std::int64_t id) {
  Result<DetailReply> detail = fetchDetailRecord(c, id);
  if (!detail.ok() || !detail->decoded.ok()) return std::nullopt;
  const std::string& key = detail->data.ActivityDetail.ActivityKey;
  ctx.out << "  活动Key: " << text::displayValue(key) << "\n";
  return key;
}

std::string createdActivityJson(const CreatedActivity& created) {
  return "{\"id\":" + (created.idData.empty() ? std::string("null") : created.idData) +
         ",\"key\":" + textOrNull(created.key) + ",\"codeUrl\":" + textOrNull(created.codeURL) +
         ",\"poster\":" + textOrNull(created.posterPath) + "}";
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

Result<CreatedActivity> runCreationSequence(Context& ctx, client::Client& c,
                                            const json::Value& request, bool withForm,
                                            std::string_view shareName) {
  auto created = api::saveActivity(c, request);
  if (!created.ok()) return wrap("创建活动失败: ", created.error());
  Result<std::int64_t> id = parseCreatedID(created->Data);
  if (!id.ok()) return wrap("解析活动ID失败: ", id.error());

  std::ostream& out = ctx.out;
  out << "\n  ✅ 活动创建成功!\n  活动ID: " << *id << "\n";

  if (withForm) {
    // The groups travel unchanged, whatever the request holds under the key.
    const auto it = request.find("signList");
    const json::Value signList = it != request.end() ? *it : json::Value();
    if (auto form = api::saveSignList(c, *id, signList); form.ok()) {
      out << "  填表项设置成功\n";
    } else {
      out << "  ⚠️  填表项设置失败: " << form.message() << "\n";
    }
  }

  CreatedActivity result;
  result.idData = created->Data;
  result.key = showActivityKey(ctx, c, *id);
  const poster::SharedCode shared = shareActivity(ctx, c, *id, shareName);
  result.codeURL = shared.codeURL;
  result.posterPath = shared.posterPath;
  out << "\n";
  return result;
}

}  // namespace brivon::cmd
