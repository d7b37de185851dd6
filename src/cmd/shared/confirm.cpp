#include "cmd/shared/confirm.h"

#include <ostream>

namespace brivon::cmd {

bool confirmOrCancel(Context& ctx, std::string_view question) {
  if (prompt::promptConfirm(ctx.console, question) == 1) return true;
  ctx.out << "  已取消。\n";
  return false;
}

void printResponseLine(std::ostream& out, const std::string& rawData) {
  out << "  响应: " << rawData << "\n";
}

}  // namespace brivon::cmd
