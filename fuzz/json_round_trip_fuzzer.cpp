// The JSON layer's round trip: whatever parses must write out as text that
// follows the writer's rules and parses back to the same value, both as a
// generic value and as a document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "json/json.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Valid UTF-8, no raw control characters, and none of the characters the
// writer must escape ("<", ">", "&", U+2028, U+2029).
void checkWriterText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    check(c >= 0x20 && c != '<' && c != '>' && c != '&');
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    check(c >= 0xC2 && c <= 0xF4 && i + len <= s.size());
    for (std::size_t k = 1; k < len; ++k)
      check((static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80);
    check(s.substr(i, len) != "\xE2\x80\xA8" && s.substr(i, len) != "\xE2\x80\xA9");
    i += len;
  }
}

// Equal as the service would see them; NaN cannot be written, and doubles
// compare by value (the writer's shortest form reads back exactly).
template <class J>
void roundTrip(const J& first) {
  const std::string text = brivon::json::write(first);
  checkWriterText(text);
  auto again = [&] {
    if constexpr (std::is_same_v<J, brivon::json::Value>) {
      return brivon::json::parse(text);
    } else {
      return brivon::json::parseDocument(text);
    }
  }();
  check(again.ok());
  check(*again == first);
  if constexpr (std::is_same_v<J, brivon::json::Value>) {
    check(brivon::json::write(*again) == text);
  } else {
    // A document keeps each number's literal kind, and "-0" is an integer
    // literal: a float -0 (from "-0.0" or "-1e-400") is written "-0" and
    // reads back as the integer 0. From the second pass on the text holds.
    const std::string second = brivon::json::write(*again);
    check(second == text || text.find("-0") != std::string::npos);
    auto third = brivon::json::parseDocument(second);
    check(third.ok() && brivon::json::write(*third) == second);
  }

  const std::string indented = brivon::json::writeIndented(first);
  auto fromIndented = brivon::json::parse(indented);
  check(fromIndented.ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto v = brivon::json::parse(text); v.ok()) roundTrip(*v);
  if (auto d = brivon::json::parseDocument(text); d.ok()) {
    roundTrip(*d);
    check(brivon::json::toGeneric(*d) == *brivon::json::parse(brivon::json::write(*d)));
  }
  return 0;
}
