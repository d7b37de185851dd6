// The conversions between UTF-8 and UTF-16, by the system's own
// MultiByteToWideChar and WideCharToMultiByte.
#include "platform/utf16.h"

#include <windows.h>

namespace brivon::platform::detail {

std::wstring wide(std::string_view s) {
  const int size = static_cast<int>(s.size());
  const int len = MultiByteToWideChar(CP_UTF8, 0, s.data(), size, nullptr, 0);
  std::wstring out(len > 0 ? len : 0, L'\0');
  if (len > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), size, out.data(), len);
  return out;
}

std::string narrow(std::wstring_view s) {
  const int size = static_cast<int>(s.size());
  const int len = WideCharToMultiByte(CP_UTF8, 0, s.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(len > 0 ? len : 0, '\0');
  if (len > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), size, out.data(), len, nullptr, nullptr);
  return out;
}

}  // namespace brivon::platform::detail
