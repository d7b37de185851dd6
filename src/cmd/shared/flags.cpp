#include "cmd/shared/flags.h"

namespace brivon::cmd::flags {

using cli::FlagKind;

cli::Flag name(std::string help) { return {"name", 'n', FlagKind::Text, "", std::move(help)}; }

cli::Flag begin(std::string help) { return {"begin", 'b', FlagKind::Text, "", std::move(help)}; }

cli::Flag end(std::string help) { return {"end", 'e', FlagKind::Text, "", std::move(help)}; }

cli::Flag content(std::string help) {
  return {"content", 'c', FlagKind::Text, "", std::move(help)};
}

cli::Flag file(std::string help) { return {"file", 'F', FlagKind::Text, "", std::move(help)}; }

cli::Flag confirm() { return {"confirm", 0, FlagKind::Switch, "", "跳过确认提示"}; }

}  // namespace brivon::cmd::flags
