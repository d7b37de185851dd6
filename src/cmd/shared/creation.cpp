/*
 * Creates an activity, then uses the returned ID to post its form, look up its key and share it.
 * Only the creation call can end the sequence with an error; from then on the activity exists, so
 * a failed form prints a warning and a missing key, code or poster is left as nullopt. The
 * collected CreatedActivity can then be written as JSON.
 */
#include "cmd/shared/creation.h"

#include <ostream>
#include <string>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/pictures.h"
#include "cmd/shared/share.h"
#include "model/records.h"

namespace brivon::cmd {

namespace {

// The sharing step, wired to this run's output, transport and --show.
poster::SharedCode shareWithThisRun(Context& ctx, client::Client& c, std::int64_t activityID,
                                    std::string_view name) {
  return shareActivity(c, activityID, name, shareEnvOf(ctx));
}

// An empty text that is present comes out as "", distinct from null for one that is absent.
std::string textOrNull(const std::optional<std::string>& text) {
  return text ? json::write(json::Value(*text)) : "null";
}

}  // namespace

// A detail that arrives but does not fully decode also gives nullopt, and its error is dropped
// without a message.
std::optional<std::string> showActivityKey(Context& ctx, client::Client& c, std::int64_t id) {
  Result<api::DetailAnswer> detail = api::fetchDetail(c, id, api::Use::Required);
  if (!detail.ok()) return std::nullopt;
  const std::string& key = detail->record.ActivityDetail.ActivityKey;
  // Only the printed key goes through displayValue; the caller gets it as received.
  ctx.out << "  活动Key: " << text::displayValue(key) << "\n";
  return key;
}

// Joined by hand so that idData keeps its received spelling: 45480.0 stays 45480.0. It goes in
// unescaped and so must already be JSON.
std::string createdActivityJson(const CreatedActivity& created) {
  return "{\"id\":" + (created.idData.empty() ? std::string("null") : created.idData) +
         ",\"key\":" + textOrNull(created.key) + ",\"codeUrl\":" + textOrNull(created.codeURL) +
         ",\"poster\":" + textOrNull(created.posterPath) + "}";
}

Result<CreatedActivity> runCreationSequence(Context& ctx, client::Client& c,
                                            const model::ActivityBody& request, bool withForm,
                                            std::string_view shareName) {
  // Required stops here when the ID cannot be read, since every later step needs it.
  auto created = api::createActivity(c, request, api::Use::Required);
  if (!created.ok()) return created.error();
  const std::int64_t id = created->record;

  std::ostream& out = ctx.out;
  out << "\n  ✅ 活动创建成功!\n  活动ID: " << id << "\n";

  if (withForm) {
    // The groups travel unchanged, whatever the request holds under the key.
    const json::Value* groups = request.formGroups();
    // Without groups a JSON null is posted as the form.
    if (auto form = api::saveSignList(c, {id, groups != nullptr ? *groups : json::Value()});
        form.ok()) {
      out << "  填表项设置成功\n";
    } else {
      out << "  ⚠️  填表项设置失败: " << text::displayValue(form.message()) << "\n";
    }
  }

  CreatedActivity result;
  // The ID was copied out above, so moving the raw text out of `created` is harmless.
  result.idData = std::move(created->rawData);
  result.key = showActivityKey(ctx, c, id);
  const poster::SharedCode shared = shareWithThisRun(ctx, c, id, shareName);
  result.codeURL = shared.codeURL;
  result.posterPath = shared.posterPath;
  out << "\n";
  return result;
}

}  // namespace brivon::cmd
