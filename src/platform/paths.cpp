// The environment and path functions that are the same on every system;
// the rest is in paths_posix.cpp and paths_windows.cpp.
#include "platform/platform.h"

namespace brivon::platform {

Result<std::string> chooseHomeDir(const std::optional<std::string>& fromVariable,
                                  const std::function<std::optional<std::string>()>& fromSystem) {
  if (fromVariable && !fromVariable->empty()) return *fromVariable;
  if (std::optional<std::string> home = fromSystem(); home && !home->empty()) return *home;
  if (kWindows) {
    return Error{"无法确定用户主目录: 未设置 USERPROFILE，且系统没有报告当前用户的个人文件夹"};
  }
  return Error{"无法确定用户主目录: 未设置 HOME，且系统用户数据库中没有当前用户的主目录"};
}

Result<std::string> homeDir() {
  return chooseHomeDir(getEnv(kWindows ? "USERPROFILE" : "HOME"), systemHomeDir);
}

std::string joinPath(std::string_view a, std::string_view b) {
  constexpr char sep = kWindows ? '\\' : '/';
  if (a.empty()) return std::string(b);
  std::string out(a);
  if (out.back() != sep && out.back() != '/') out += sep;
  out += b;
  return out;
}

}  // namespace brivon::platform
