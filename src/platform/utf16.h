// Windows speaks UTF-16 and brivon UTF-8: the two conversions every
// Windows call of the platform layer needs. Built for Windows only
// (utf16_windows.cpp): only Windows files include this.
#pragma once

#include <string>
#include <string_view>

namespace brivon::platform::detail {

// UTF-8 to UTF-16 (invalid input as the system converts it).
std::wstring wide(std::string_view s);
// UTF-16 to UTF-8.
std::string narrow(std::wstring_view s);

}  // namespace brivon::platform::detail

