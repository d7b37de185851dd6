#include "poster/image_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace brivon::poster {
namespace {

TEST(ImageHost, BuiltInUnlessTheEnvironmentNamesAnother) {
  const char* saved = std::getenv("BRIVON_IMAGE_HOST");
  const std::optional<std::string> restore =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  ::unsetenv("BRIVON_IMAGE_HOST");
  EXPECT_EQ(imageHostBase(), kDefaultImageHost);
  EXPECT_TRUE(imageHostBase().starts_with("https://"));
  EXPECT_TRUE(imageHostBase().ends_with("/"));
  ::setenv("BRIVON_IMAGE_HOST", "http://127.0.0.1:8080/img/", 1);
  EXPECT_EQ(imageHostBase(), "http://127.0.0.1:8080/img/");
  ::setenv("BRIVON_IMAGE_HOST", "", 1);
  EXPECT_EQ(imageHostBase(), kDefaultImageHost);
  if (restore) {
    ::setenv("BRIVON_IMAGE_HOST", restore->c_str(), 1);
  } else {
    ::unsetenv("BRIVON_IMAGE_HOST");
  }
}

}  // namespace
}  // namespace brivon::poster
