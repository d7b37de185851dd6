// Small UTF-8 text helpers shared by the prompts, the help output and the
// column layouts of the listings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brivon::text {

// Removes leading and trailing white space in the Unicode sense (ASCII
// blanks, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F,
// U+205F and the ideographic space U+3000).
std::string_view trimSpace(std::string_view s);

// ASCII letters to lower case; other bytes unchanged.
std::string asciiLower(std::string_view s);

// True when `a` and `b` are equal once ASCII letters are folded to lower
// case; other bytes must match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// Number of code points (an invalid byte counts as one).
std::size_t charCount(std::string_view s);

// Columns on a terminal: East Asian wide and full-width characters count 2.
std::size_t displayWidth(std::string_view s);

// Pads on the right with spaces to `width` code points; never cuts. This is
// printf's "%-Ns" with widths counted in characters, not bytes.
std::string padRight(std::string_view s, std::size_t width);

// Pads on the right with spaces to `width` terminal columns; never cuts.
std::string padRightDisplay(std::string_view s, std::size_t width);

// True when `s` holds an ASCII control character (U+0000-U+001F or DEL),
// which no header value or token may carry: CR and LF would split an HTTP
// request, NUL would cut it short.
bool hasControlChar(std::string_view s);

// Decodes one code point at s[i], advancing i; invalid bytes yield U+FFFD
// and advance by one.
char32_t decodeUtf8(std::string_view s, std::size_t& i);

void appendUtf8(std::string& out, char32_t cp);

}  // namespace brivon::text
