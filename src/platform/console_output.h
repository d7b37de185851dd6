// The standard output streams on Windows: the same "\n"-ended UTF-8 bytes
// as everywhere else when redirected, and Chinese that shows correctly in a
// console window whatever its code page.
#pragma once

#include <cstddef>
#include <string_view>

namespace brivon::platform {

// The length of the longest prefix of `bytes` that does not stop inside a
// UTF-8 sequence: what can be converted now while the rest waits for the
// bytes still to come. A malformed tail is not waited for.
std::size_t completeUtf8Prefix(std::string_view bytes);

// Windows: puts stdout and stderr in binary mode (the C runtime's text mode
// would turn "\n" into "\r\n"), and sends std::cout, std::cerr and
// std::clog through WriteConsoleW when they are a console. Nothing
// elsewhere. Called once, before anything is written.
void setUpStandardOutput();

}  // namespace brivon::platform
