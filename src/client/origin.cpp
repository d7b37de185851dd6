/*
 * Cuts a URL into scheme, host and port and compares two URLs by those three values. parseOrigin
 * checks the scheme, narrows the text to the authority, then splits off the port or fills in a
 * default, so that equal origins become equal structs. sameOrigin parses both sides and falls back
 * to comparing text only when neither parses. Nothing is kept between calls.
 */
#include "client/origin.h"

#include "base/text.h"

namespace brivon::client {

namespace {

// Expects the scheme already lowered. The -1 for other schemes can't equal a written port, which
// is 0 to 65535.
long defaultPort(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return -1;
}

std::string_view withoutTrailingSlashes(std::string_view s) {
  while (!s.empty() && s.back() == '/') s.remove_suffix(1);
  return s;
}

bool isSchemeChar(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::optional<Origin> parseOrigin(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!isSchemeChar(url[i], i == 0)) return std::nullopt;
  }
  Origin origin;
  origin.scheme = text::asciiLower(url.substr(0, colon));

  // The authority runs to the path, query or fragment; of a user part the
  // last "@" is the end, as for the transfer library that sends the request.
  std::string_view authority = url.substr(colon + 3);
  // Must come before the search for "@", or an "@" in the path, query or fragment would move the
  // host.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }

  std::string_view host = authority;
  std::string_view port;
  // An IPv6 literal has colons of its own, so its port is looked for only after the "]".
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const std::size_t c = authority.rfind(':'); c != std::string_view::npos) {
    host = authority.substr(0, c);
    port = authority.substr(c + 1);
  }
  if (host.empty()) return std::nullopt;
  origin.host = text::asciiLower(host);

  if (port.empty()) {
    origin.port = defaultPort(origin.scheme);
  } else {
    long value = 0;
    for (char ch : port) {
      if (ch < '0' || ch > '9') return std::nullopt;
      value = value * 10 + (ch - '0');
      // Tested at each digit, so value never passes 655359 and a long run of digits cannot
      // overflow.
      if (value > 65535) return std::nullopt;
    }
    origin.port = value;
  }
  return origin;
}

bool sameOrigin(std::string_view a, std::string_view b) {
  const std::optional<Origin> oa = parseOrigin(a);
  const std::optional<Origin> ob = parseOrigin(b);
  if (oa && ob) return *oa == *ob;
  return !oa && !ob && withoutTrailingSlashes(a) == withoutTrailingSlashes(b);
}

}  // namespace brivon::client
