/*
 * Turns a failed call, undecodable data or an empty record into one warning and a default
 * SharedCode, and otherwise returns the poster's result.
 */
#include "cmd/shared/share.h"

#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"

namespace brivon::cmd {

poster::SharedCode shareActivity(client::Client& c, std::int64_t activityID,
                                 std::string_view name, const poster::ShareEnv& env) {
  auto code = api::fetchActivityCode(c, activityID);
  if (!code.ok()) {
    env.out << "  ⚠️  获取小程序码失败: " << text::displayValue(code.message()) << "\n";
    return {};
  }
  // The call can succeed while its data failed to decode, so this comes before record is used.
  if (!code->decodeStatus.ok()) {
    env.out << "  ⚠️  解析小程序码数据失败\n";
    return {};
  }
  if (code->record.empty()) {
    env.out << "  ⚠️  小程序码为空\n";
    return {};
  }
  return poster::showQRCode(code->record, activityID, name, env);
}

}  // namespace brivon::cmd
