#include "cmd/shared/confirm.h"

#include <optional>
#include <ostream>

#include "base/display_text.h"

namespace brivon::cmd {

bool confirmOrCancel(Context& ctx, std::string_view question) {
  if (prompt::promptConfirm(ctx.console, question) == 1) return true;
  ctx.out << "  已取消。\n";
  return false;
}

bool confirmDeletionOrCancel(Context& ctx, std::string_view question) {
  const std::optional<int> answer = prompt::promptConfirmAnswered(ctx.console, question);
  if (answer == 1) return true;
  ctx.out << "  已取消。\n";
  if (!answer) {
    // Nobody is there to answer (a script, or input from /dev/null): a
    // deletion needs an answer that was actually given.
    ctx.out << std::flush;
    ctx.err << "  ⚠️  没有读到回答，已按取消处理；脚本中请加 --confirm 确认删除\n";
  }
  return false;
}

void printResponseLine(std::ostream& out, const std::string& rawData) {
  out << "  响应: " << text::displayValue(rawData) << "\n";
}

}  // namespace brivon::cmd
