/*
 * Checks the origin rules from two sides: a table of URL pairs goes through sameOrigin, and direct
 * calls of parseOrigin look at the parsed fields and at refused input. The tests need no server
 * and share no state, so each can run alone.
 */
#include "client/origin.h"

#include <gtest/gtest.h>

namespace brivon::client {
namespace {

// One pair of addresses with the verdict expected in either order; name serves only to label a
// failure.
struct OriginCase {
  const char* name;
  const char* a;
  const char* b;
  bool same;
};

TEST(SameOrigin, SchemeHostAndPortDecideNothingElse) {
  // Near misses matter most here. In "user part hides the host" the cut after "@" leaves
  // evil.example as the host. In "port out of range" the other port is 4464 because 70000 - 65536
  // = 4464: a port wrapped to 16 bits would match it.
  const OriginCase cases[] = {
      {"identical", "https://api.brivon.cn", "https://api.brivon.cn", true},
      {"trailing slash", "https://api.brivon.cn/", "https://api.brivon.cn", true},
      {"several trailing slashes", "http://127.0.0.1:8080//", "http://127.0.0.1:8080", true},
      {"host letter case", "https://API.Brivon.CN", "https://api.brivon.cn", true},
      {"scheme letter case", "HTTPS://api.brivon.cn", "https://api.brivon.cn", true},
      {"https default port written out", "https://api.brivon.cn:443", "https://api.brivon.cn",
       true},
      {"http default port written out", "http://127.0.0.1:80/", "http://127.0.0.1", true},
      {"empty port", "https://api.brivon.cn:", "https://api.brivon.cn", true},
      {"another path", "https://api.brivon.cn/v2", "https://api.brivon.cn/", true},
      {"query and fragment", "https://api.brivon.cn?x=1#y", "https://api.brivon.cn", true},
      {"user part", "https://someone@api.brivon.cn", "https://api.brivon.cn", true},
      {"IPv6 with port", "http://[::1]:8080/", "http://[::1]:8080", true},
      {"another port", "http://127.0.0.1:8080", "http://127.0.0.1:8081", false},
      {"port against the default", "https://api.brivon.cn:8443", "https://api.brivon.cn", false},
      {"other scheme's default port", "https://api.brivon.cn:80", "https://api.brivon.cn",
       false},
      {"another scheme", "http://api.brivon.cn", "https://api.brivon.cn", false},
      {"http on 443 is not https", "http://api.brivon.cn:443", "https://api.brivon.cn", false},
      {"another host", "https://api.brivon.cn.evil.example", "https://api.brivon.cn", false},
      {"subdomain", "https://x.api.brivon.cn", "https://api.brivon.cn", false},
      {"trailing dot", "https://api.brivon.cn.", "https://api.brivon.cn", false},
      {"user part hides the host", "https://api.brivon.cn@evil.example", "https://api.brivon.cn",
       false},
      {"fragment hides the user part", "https://evil.example#@api.brivon.cn",
       "https://api.brivon.cn", false},
      {"IPv6 ports", "http://[::1]:8080", "http://[::1]:8081", false},
      {"no scheme, same text", "api.brivon.cn/", "api.brivon.cn", true},
      {"no scheme against a URL", "api.brivon.cn", "https://api.brivon.cn", false},
      {"port not a number", "https://api.brivon.cn:x", "https://api.brivon.cn", false},
      {"port out of range", "http://127.0.0.1:70000", "http://127.0.0.1:4464", false},
      {"no host", "https://", "https://api.brivon.cn", false},
  };
  for (const OriginCase& c : cases) {
    EXPECT_EQ(sameOrigin(c.a, c.b), c.same) << c.name;
    // Swapping puts the address that doesn't parse on each side in turn, so the result can't
    // depend on argument order.
    EXPECT_EQ(sameOrigin(c.b, c.a), c.same) << c.name << " (swapped)";
  }
}

TEST(ParseOrigin, LowersAndFillsTheDefaultPort) {
  // The user part has a colon too. It is dropped before the port is searched for; otherwise the
  // text after that colon would be read as a port and the URL refused.
  auto o = parseOrigin("HTTPS://user:pw@Api.Brivon.CN/path?q#f");
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->scheme, "https");
  EXPECT_EQ(o->host, "api.brivon.cn");
  EXPECT_EQ(o->port, 443);
  o = parseOrigin("ftp://files.example");
  ASSERT_TRUE(o.has_value());
  // A scheme without a known default still parses; only the port stays open.
  EXPECT_EQ(o->port, -1);
  // The four refusals end at different checks: an empty scheme, a scheme starting with a digit, a
  // bracket never closed, and text after the bracket that doesn't start with ":".
  EXPECT_FALSE(parseOrigin("://host").has_value());
  EXPECT_FALSE(parseOrigin("1http://host").has_value());
  EXPECT_FALSE(parseOrigin("http://[::1").has_value());
  EXPECT_FALSE(parseOrigin("http://[::1]x").has_value());
}

}  // namespace
}  // namespace brivon::client
