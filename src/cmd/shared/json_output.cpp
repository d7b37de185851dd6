#include "cmd/shared/json_output.h"

#include <ostream>

#include "json/reindent.h"

namespace brivon::cmd {

Status printServiceData(std::ostream& out, const std::string& rawData) {
  auto text = json::reindent(rawData.empty() ? "null" : rawData);
  if (!text.ok()) return wrap("输出JSON失败: ", text.error());
  out << *text << "\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
