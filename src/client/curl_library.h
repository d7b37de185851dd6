// libcurl's functions, reached through one table. Off Windows brivon does
// not link libcurl: the table is filled from the shared library on the
// first request, so the commands that never talk to the service (help,
// version, completion scripts, usage errors) start without mapping libcurl
// and the thirty-odd libraries it needs. Where libcurl is linked in
// (BRIVON_LINK_CURL, the Windows build), the entries are its functions.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "base/error.h"
#include "client/http.h"
#include "platform/platform.h"

namespace brivon::client {

// Each entry is the libcurl function of its name: easySetopt is
// curl_easy_setopt, free is curl_free.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_reset) easyReset = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_setopt) multiSetopt = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_strerror) multiStrerror = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
  decltype(&curl_share_init) shareInit = nullptr;
  decltype(&curl_share_setopt) shareSetopt = nullptr;
  decltype(&curl_share_cleanup) shareCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) urlSet = nullptr;
  decltype(&curl_url_get) urlGet = nullptr;
  decltype(&curl_url_cleanup) urlCleanup = nullptr;
  decltype(&curl_free) free = nullptr;
};

// The shared library loadCurlLibrary() opens by default.
inline constexpr const char* kCurlLibraryName = platform::kCurlLibraryFile;

// Opens the shared library `name` and takes every entry of the table from
// it. Fails with "无法加载 libcurl: <the loader's message>" when the library
// or one of the functions is missing. Does not run curl_global_init.
Result<CurlLibrary> loadCurlLibrary(const std::string& name);

// The process's table, with curl_global_init done: set up by the first
// call (kCurlLibraryName opened, or the linked-in functions), safely when
// threads race to it; every later call returns the same table or the same
// failure.
Result<const CurlLibrary*> curlLibrary();

// Where a transport gets its table; curlLibrary() but in tests.
using CurlLoader = Result<const CurlLibrary*> (*)();

// The transport of makeCurlTransport() on the table `loader` returns,
// fetched at each request. When there is none, the request fails as a
// Transport failure with the loader's message, and nothing is sent.
std::unique_ptr<Transport> makeCurlTransport(CurlLoader loader);

}  // namespace brivon::client
