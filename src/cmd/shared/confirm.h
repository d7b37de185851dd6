// The console steps of the commands that change an activity: the final
// yes/no question and the echo of the service's answer.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cmd/context.h"

namespace brivon::cmd {

// Asks `question` (default yes) on the run's console; on no prints
// "  已取消。" and returns false.
bool confirmOrCancel(Context& ctx, std::string_view question);

// For a deletion that cannot be undone (sign-del, sign-clear): asks as
// confirmOrCancel() does, an empty line meaning yes, but counts the end of
// input with no answer read as no: prints "  已取消。" and, on the error
// stream, "  ⚠️  没有读到回答，已按取消处理；脚本中请加 --confirm 确认删除",
// and returns false.
bool confirmDeletionOrCancel(Context& ctx, std::string_view question);

// The raw `data` of a state call or update, printed as received.
void printResponseLine(std::ostream& out, const std::string& rawData);

}  // namespace brivon::cmd
