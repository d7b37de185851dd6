/*
 * Walks one environment variable through unset, set and empty, and checks the base URL after each
 * step.
 */
#include "poster/image_host.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/env.h"

namespace brivon::poster {
namespace {

TEST(ImageHost, BuiltInUnlessTheEnvironmentNamesAnother) {
  testing::ScopedEnv host("BRIVON_IMAGE_HOST", std::nullopt);
  EXPECT_EQ(imageHostBase(), kDefaultImageHost);
  EXPECT_TRUE(imageHostBase().starts_with("https://"));
  EXPECT_TRUE(imageHostBase().ends_with("/"));
  host.set("http://127.0.0.1:8080/img/");
  EXPECT_EQ(imageHostBase(), "http://127.0.0.1:8080/img/");
  // Set but empty: imageHostBase tests for that separately, so the default comes back.
  host.set("");
  EXPECT_EQ(imageHostBase(), kDefaultImageHost);
}

}  // namespace
}  // namespace brivon::poster
