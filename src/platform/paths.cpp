#include <cstdlib>

#include "platform/platform.h"
#include "platform/utf16.h"

#ifdef _WIN32
#include <windows.h>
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

std::string homeDir() {
#ifdef _WIN32
  return getEnv("USERPROFILE").value_or("");
#else
  return getEnv("HOME").value_or("");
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
