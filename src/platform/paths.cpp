#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/utf16.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace brivon::platform {

std::optional<std::string> getEnv(const char* name) {
#ifdef _WIN32
  // Read the wide environment so non-ASCII values survive as UTF-8.
  std::wstring wname;
  for (const char* p = name; *p; ++p) wname += static_cast<wchar_t>(*p);
  DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(wname.c_str(), value.data(), n);
  value.resize(n);
  return detail::narrow(value);
#else
  const char* v = std::getenv(name);
  if (v == nullptr) return std::nullopt;
  return std::string(v);
#endif
}

Result<std::string> chooseHomeDir(const std::optional<std::string>& fromVariable,
                                  const std::function<std::optional<std::string>()>& fromSystem) {
  if (fromVariable && !fromVariable->empty()) return *fromVariable;
  if (std::optional<std::string> home = fromSystem(); home && !home->empty()) return *home;
#ifdef _WIN32
  return Error{"无法确定用户主目录: 未设置 USERPROFILE，且系统没有报告当前用户的个人文件夹"};
#else
  return Error{"无法确定用户主目录: 未设置 HOME，且系统用户数据库中没有当前用户的主目录"};
#endif
}

std::optional<std::string> systemHomeDir() {
#ifdef _WIN32
  // FOLDERID_Profile, spelled out so that no GUID library is needed.
  static const GUID kProfileFolder = {
      0x5E6C858F, 0x0E22, 0x4760, {0x9A, 0xFE, 0xEA, 0x33, 0x17, 0xB6, 0x71, 0x73}};
  PWSTR path = nullptr;
  std::optional<std::string> home;
  if (SUCCEEDED(SHGetKnownFolderPath(kProfileFolder, 0, nullptr, &path)) && path != nullptr) {
    home = detail::narrow(path);
  }
  CoTaskMemFree(path);  // also when the call failed
  return home;
#else
  // The real user, not the effective one: a set-user-ID start must not
  // pick the owner's home.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  for (;;) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    const int err = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (err == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (err != 0 || found == nullptr || found->pw_dir == nullptr) return std::nullopt;
    return std::string(found->pw_dir);
  }
#endif
}

Result<std::string> homeDir() {
#ifdef _WIN32
  return chooseHomeDir(getEnv("USERPROFILE"), systemHomeDir);
#else
  return chooseHomeDir(getEnv("HOME"), systemHomeDir);
#endif
}

std::string defaultServer(std::string_view builtIn) {
  if (auto server = getEnv("BRIVON_SERVER"); server && !server->empty()) return *server;
  return std::string(builtIn);
}

std::string tempDir() {
#ifdef _WIN32
  wchar_t buf[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 2, buf);
  std::string out = detail::narrow(std::wstring_view(buf, n));
  while (out.size() > 3 && (out.back() == '\\' || out.back() == '/')) out.pop_back();
  return out;
#else
  std::string dir = getEnv("TMPDIR").value_or("");
  if (dir.empty()) dir = "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
#endif
}

std::string joinPath(std::string_view a, std::string_view b) {
#ifdef _WIN32
  constexpr char sep = '\\';
#else
  constexpr char sep = '/';
#endif
  if (a.empty()) return std::string(b);
  std::string out(a);
  if (out.back() != sep && out.back() != '/') out += sep;
  out += b;
  return out;
}

}  // namespace brivon::platform
