/*
 * Checks that downloadImage turns one HTTP exchange into a decoded image or an error message, with
 * a fake transport standing in for the network. Each test registers a reply under method and path,
 * calls downloadImage, then examines the result; the first also examines the request and the
 * limits that the transport recorded.
 */
#include "poster/download.h"

#include <gtest/gtest.h>

#include "poster/codec.h"
#include "support/fake_transport.h"
#include "support/test_images.h"

namespace brivon::poster {
namespace {

const char* const kURL = "https://img.test/qr/1.png";

TEST(DownloadImage, IsAPlainGetWithABoundedExchange) {
  client::FakeTransport t;
  t.on("GET /qr/1.png", 200, *encodePng(testimg::codePattern(8, 8)));
  auto img = downloadImage(t, kURL);
  ASSERT_TRUE(img.ok()) << img.message();
  ASSERT_EQ(t.requests.size(), 1u);
  EXPECT_EQ(t.requests[0].method, "GET");
  EXPECT_EQ(t.requests[0].url, kURL);
  EXPECT_TRUE(t.requests[0].headers.empty());
  EXPECT_TRUE(t.requests[0].body.empty());
  EXPECT_EQ(t.last_limits.total, std::chrono::seconds(30));
  EXPECT_EQ(t.last_limits.maxRedirects, 10);
  // Time and redirects are pinned to exact values, but the body cap only has to exist, so its size
  // can change without touching this test.
  EXPECT_TRUE(t.last_limits.maxBody.has_value());
}

TEST(DownloadImage, DecodesPngAndJpegBodies) {
  const Image src = testimg::codePattern(24, 24);
  const std::string jpeg = testimg::makeJpeg(src);
  client::FakeTransport t;
  t.on("GET /a.png", 200, *encodePng(src));
  t.on("GET /b.jpg", 200, jpeg);
  auto png = downloadImage(t, "https://img.test/a.png");
  ASSERT_TRUE(png.ok()) << png.message();
  EXPECT_EQ(png->rgba, src.rgba);
  auto jpg = downloadImage(t, "https://img.test/b.jpg");
  ASSERT_TRUE(jpg.ok()) << jpg.message();
  // JPEG is lossy, so the pixels are compared with a direct decode of the same bytes, not with src
  // as for PNG.
  EXPECT_EQ(jpg->rgba, decodeJpeg(asBytes(jpeg))->rgba);
}

TEST(DownloadImage, ReportsEachFailureInItsOwnWords) {
  const std::string png = *encodePng(testimg::codePattern(8, 8));
  // When failure is set, status and body are ignored. The 201 case carries a valid PNG, so only
  // its status can make it fail.
  struct Case {
    const char* name;
    long status;
    std::string body;
    std::optional<client::HttpError> failure;
    std::string want;
  } cases[] = {
      {"not found", 404, "<html>gone</html>", std::nullopt, "HTTP 404"},
      {"image behind a non-200", 201, png, std::nullopt, "HTTP 201"},
      {"gif", 200, testimg::gif1x1(), std::nullopt, "无法解码图片"},
      {"empty body", 200, "", std::nullopt, "无法解码图片"},
      {"transport", 0, "", client::HttpError{client::HttpFailure::Transport, "Timeout was reached"},
       "Timeout was reached"},
      {"read", 0, "", client::HttpError{client::HttpFailure::Read, "body too large"},
       "body too large"},
  };
  for (const auto& c : cases) {
    // A new transport for each case keeps replies to the same path apart.
    client::FakeTransport t;
    if (c.failure) {
      t.fail("GET /qr/1.png", *c.failure);
    } else {
      t.on("GET /qr/1.png", c.status, c.body);
    }
    auto img = downloadImage(t, kURL);
    ASSERT_FALSE(img.ok()) << c.name;
    EXPECT_EQ(img.message(), c.want) << c.name;
  }
}

}  // namespace
}  // namespace brivon::poster
