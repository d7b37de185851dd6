// Where a stored login may be sent. A token belongs to the service that
// issued it; the origin of a service address (its scheme, host and port,
// nothing else) is what decides whether another address is that service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivon::client {

struct Origin {
  std::string scheme;  // lower case, as in "https"
  std::string host;    // lower case; an IPv6 literal keeps its brackets
  long port = -1;      // -1: none given and none known for the scheme

  bool operator==(const Origin&) const = default;
};

// The origin of "scheme://[user@]host[:port][/path][?query][#fragment]".
// Scheme and host are compared without letter case, so they are lowered;
// a port written out that is the scheme's default (http 80, https 443) is
// the same as none, and so is an empty one ("https://host:"). The user part,
// path, query and fragment are no part of it. nullopt when the text has no
// "scheme://", no host, or a port that is not a number up to 65535.
std::optional<Origin> parseOrigin(std::string_view url);

// True when `a` and `b` name the same origin (see parseOrigin): a trailing
// slash or another path makes no difference, another scheme, host or port
// does. When either has no origin, only the very same text (trailing
// slashes aside) counts as the same.
bool sameOrigin(std::string_view a, std::string_view b);

}  // namespace brivon::client
