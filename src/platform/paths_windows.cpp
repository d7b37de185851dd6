// The environment and the user's folders on Windows, read through the wide
// calls so that non-ASCII values survive as UTF-8.
#include <windows.h>
// After windows.h, which it builds on.
#include <shlobj.h>

#include "platform/platform.h"
#include "platform/utf16.h"

namespace brivon::platform {

std::optional<std::string> getEnv(const char* name) {
  std::wstring wname;
  for (const char* p = name; *p; ++p) wname += static_cast<wchar_t>(*p);
  DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(wname.c_str(), value.data(), n);
  value.resize(n);
  return detail::narrow(value);
}

void setEnv(const char* name, const std::optional<std::string>& value) {
  SetEnvironmentVariableW(detail::wide(name).c_str(),
                          value ? detail::wide(*value).c_str() : nullptr);
}

std::optional<std::string> systemHomeDir() {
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
}

std::string tempDir() {
  wchar_t buf[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 2, buf);
  std::string out = detail::narrow(std::wstring_view(buf, n));
  while (out.size() > 3 && (out.back() == '\\' || out.back() == '/')) out.pop_back();
  return out;
}

}  // namespace brivon::platform
