// libcurl's table: filled from the shared library, or refused with the
// loader's message, and the one table of the process.
#include "client/curl_library.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/platform.h"

namespace brivon::client {
namespace {

constexpr const char* kLoadFailed = "无法加载 libcurl: ";

TEST(CurlLibrary, MissingLibraryFailsWithTheLoadersMessage) {
  auto r = loadCurlLibrary("libbrivon-no-such-library.so.1");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message().rfind(kLoadFailed, 0), 0u) << r.message();
  EXPECT_NE(r.message().find("libbrivon-no-such-library.so.1"), std::string::npos) << r.message();
}

// A library that loads but is not libcurl: the first function it lacks is
// named.
TEST(CurlLibrary, LibraryWithoutCurlsFunctionsIsRefused) {
  const char* other = platform::kSystemLibraryFile;
  auto r = loadCurlLibrary(other);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message().rfind(kLoadFailed, 0), 0u) << r.message();
  EXPECT_NE(r.message().find("curl_global_init"), std::string::npos) << r.message();
}

#ifndef BRIVON_LINK_CURL
TEST(CurlLibrary, SharedLibraryFillsEveryEntry) {
  auto r = loadCurlLibrary(kCurlLibraryName);
  ASSERT_TRUE(r.ok()) << r.message();
  const CurlLibrary& lib = *r;
  EXPECT_NE(lib.globalInit, nullptr);
  EXPECT_NE(lib.easyInit, nullptr);
  EXPECT_NE(lib.easySetopt, nullptr);
  EXPECT_NE(lib.easyPerform, nullptr);
  EXPECT_NE(lib.easyGetinfo, nullptr);
  EXPECT_NE(lib.easyCleanup, nullptr);
  EXPECT_NE(lib.easyStrerror, nullptr);
  EXPECT_NE(lib.easyReset, nullptr);
  EXPECT_NE(lib.multiInit, nullptr);
  EXPECT_NE(lib.multiSetopt, nullptr);
  EXPECT_NE(lib.multiAddHandle, nullptr);
  EXPECT_NE(lib.multiRemoveHandle, nullptr);
  EXPECT_NE(lib.multiPerform, nullptr);
  EXPECT_NE(lib.multiPoll, nullptr);
  EXPECT_NE(lib.multiInfoRead, nullptr);
  EXPECT_NE(lib.multiStrerror, nullptr);
  EXPECT_NE(lib.multiCleanup, nullptr);
  EXPECT_NE(lib.shareInit, nullptr);
  EXPECT_NE(lib.shareSetopt, nullptr);
  EXPECT_NE(lib.shareCleanup, nullptr);
  EXPECT_NE(lib.slistAppend, nullptr);
  EXPECT_NE(lib.slistFreeAll, nullptr);
  EXPECT_NE(lib.url, nullptr);
  EXPECT_NE(lib.urlSet, nullptr);
  EXPECT_NE(lib.urlGet, nullptr);
  EXPECT_NE(lib.urlCleanup, nullptr);
  EXPECT_NE(lib.free, nullptr);
}
#endif

// Every entry reaches the function it is named after (the request path is
// covered by curl_transport_test).
TEST(CurlLibrary, ProcessTableCallsIntoCurl) {
  auto loaded = curlLibrary();
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  const CurlLibrary& lib = **loaded;

  EXPECT_STREQ(lib.easyStrerror(CURLE_OK), "No error");

  CURLU* u = lib.url();
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(lib.urlSet(u, CURLUPART_URL, "https://example.com/x", 0), CURLUE_OK);
  char* port = nullptr;
  ASSERT_EQ(lib.urlGet(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT), CURLUE_OK);
  EXPECT_STREQ(port, "443");
  lib.free(port);
  lib.urlCleanup(u);

  curl_slist* headers = lib.slistAppend(nullptr, "Appid: a");
  headers = lib.slistAppend(headers, "Expect:");
  ASSERT_NE(headers, nullptr);
  ASSERT_NE(headers->next, nullptr);
  EXPECT_STREQ(headers->next->data, "Expect:");
  lib.slistFreeAll(headers);

  CURL* curl = lib.easyInit();
  ASSERT_NE(curl, nullptr);
  EXPECT_EQ(lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, 1000L), CURLE_OK);
  long status = -1;
  EXPECT_EQ(lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status), CURLE_OK);
  EXPECT_EQ(status, 0);
  lib.easyCleanup(curl);
}

// Run alone (each test is its own process under ctest), this is the first
// use: threads racing to it all get the one table.
TEST(CurlLibrary, ThreadsRacingToTheFirstUseShareOneTable) {
  constexpr int kThreads = 8;
  std::vector<const CurlLibrary*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&seen, i] {
      auto r = curlLibrary();
      if (r.ok()) seen[i] = *r;
    });
  }
  for (auto& t : threads) t.join();
  ASSERT_NE(seen[0], nullptr);
  for (const CurlLibrary* table : seen) EXPECT_EQ(table, seen[0]);
}

}  // namespace
}  // namespace brivon::client
