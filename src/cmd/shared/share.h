// The sharing step after an activity was created: ask the service for the
// activity's mini-program code and, when it names one, hand it to the
// poster (poster/share.h). Best effort: every problem is one warning line,
// never a failure of the calling command.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/client.h"
#include "poster/share.h"

namespace brivon::cmd {

// The code call for `activityID`, then poster::showQRCode with the code's
// path; `name` titles the poster. A call or an answer that names no code
// is one warning that ends the step: "  ⚠️  获取小程序码失败: %v",
// "  ⚠️  解析小程序码数据失败" (data neither an object nor null), or
// "  ⚠️  小程序码为空" (no non-empty smallCode string).
poster::SharedCode shareActivity(client::Client& c, std::int64_t activityID,
                                 std::string_view name, const poster::ShareEnv& env);

}  // namespace brivon::cmd
