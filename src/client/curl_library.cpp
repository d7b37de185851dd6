#include "client/curl_library.h"

#include "platform/platform.h"

namespace brivon::client {

namespace {

// Every entry of CurlLibrary with the libcurl function it stands for: the
// one list that both ways of filling the table go through.
#define BRIVON_CURL_ENTRIES(X)         \
  X(globalInit, curl_global_init)      \
  X(easyInit, curl_easy_init)          \
  X(easySetopt, curl_easy_setopt)      \
  X(easyPerform, curl_easy_perform)    \
  X(easyGetinfo, curl_easy_getinfo)    \
  X(easyCleanup, curl_easy_cleanup)    \
  X(easyStrerror, curl_easy_strerror)  \
  X(easyReset, curl_easy_reset)        \
  X(multiInit, curl_multi_init)        \
  X(multiSetopt, curl_multi_setopt)    \
  X(multiAddHandle, curl_multi_add_handle)       \
  X(multiRemoveHandle, curl_multi_remove_handle) \
  X(multiPerform, curl_multi_perform)  \
  X(multiPoll, curl_multi_poll)        \
  X(multiInfoRead, curl_multi_info_read) \
  X(multiStrerror, curl_multi_strerror)  \
  X(multiCleanup, curl_multi_cleanup)  \
  X(shareInit, curl_share_init)        \
  X(shareSetopt, curl_share_setopt)    \
  X(shareCleanup, curl_share_cleanup)  \
  X(slistAppend, curl_slist_append)    \
  X(slistFreeAll, curl_slist_free_all) \
  X(url, curl_url)                     \
  X(urlSet, curl_url_set)              \
  X(urlGet, curl_url_get)              \
  X(urlCleanup, curl_url_cleanup)      \
  X(free, curl_free)

#ifdef BRIVON_LINK_CURL
CurlLibrary linkedCurlLibrary() {
  CurlLibrary lib;
#define BRIVON_LINK(slot, fn) lib.slot = &fn;
  BRIVON_CURL_ENTRIES(BRIVON_LINK)
#undef BRIVON_LINK
  return lib;
}
#endif

Result<CurlLibrary> setUp() {
#ifdef BRIVON_LINK_CURL
  CurlLibrary lib = linkedCurlLibrary();
#else
  Result<CurlLibrary> loaded = loadCurlLibrary(kCurlLibraryName);
  if (!loaded.ok()) return loaded.error();
  CurlLibrary lib = *loaded;
#endif
  lib.globalInit(CURL_GLOBAL_DEFAULT);
  return lib;
}

}  // namespace

Result<CurlLibrary> loadCurlLibrary(const std::string& name) {
  constexpr const char* kFailed = "无法加载 libcurl: ";
  Result<platform::Library> library = platform::openLibrary(name);
  if (!library.ok()) return wrap(kFailed, library.error());
  CurlLibrary lib;
  // The function's name and the slot's type both come from `fn`, so an
  // entry cannot be filled from a function of another signature.
#define BRIVON_TAKE(slot, fn) platform::takeFunction<decltype(&fn)>(*library, #fn, lib.slot),
  const Status taken[] = {BRIVON_CURL_ENTRIES(BRIVON_TAKE)};
#undef BRIVON_TAKE
  for (const Status& s : taken) {
    if (!s.ok()) return wrap(kFailed, s.error());
  }
  return lib;
}

Result<const CurlLibrary*> curlLibrary() {
  // A function-local static: initialised once, other threads wait for it.
  static const Result<CurlLibrary> table = setUp();
  if (!table.ok()) return table.error();
  return &table.value();
}

#undef BRIVON_CURL_ENTRIES

}  // namespace brivon::client
