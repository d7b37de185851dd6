/*
 * Builds the shared command-line flags by passing a fixed long name and letter, with the caller's
 * target and help text, to cli::bound. Changing a name or letter here changes it for every command
 * using that flag.
 */
#include "cmd/shared/flags.h"

namespace brivon::cmd::flags {

cli::Flag name(std::string& target, std::string help) {
  return cli::bound("name", 'n', target, std::move(help));
}

cli::Flag begin(std::string& target, std::string help) {
  return cli::bound("begin", 'b', target, std::move(help));
}

cli::Flag end(std::string& target, std::string help) {
  return cli::bound("end", 'e', target, std::move(help));
}

cli::Flag content(std::string& target, std::string help) {
  return cli::bound("content", 'c', target, std::move(help));
}

cli::Flag file(std::string& target, std::string help) {
  return cli::bound("file", 'F', target, std::move(help));
}

// The 0 in place of a letter leaves only the long form.
cli::Flag confirm(bool& target) { return cli::bound("confirm", 0, target, "跳过确认提示"); }

cli::Flag json(bool& target) {
  return cli::bound("json", 0, target, "以 JSON 输出服务返回的数据（供脚本使用）");
}

}  // namespace brivon::cmd::flags
