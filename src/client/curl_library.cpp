#include "client/curl_library.h"

#include "platform/platform.h"

namespace brivon::client {

namespace {

// Takes the function `name` from `library` into `slot`, whose type F the
// caller names from libcurl's own declaration.
template <typename F>
Status take(platform::Library library, const char* name, F& slot) {
  Result<void*> address = platform::librarySymbol(library, name);
  if (!address.ok()) return address.error();
  slot = reinterpret_cast<F>(*address);
  return Status::Ok();
}

#ifdef BRIVON_LINK_CURL
CurlLibrary linkedCurlLibrary() {
  CurlLibrary lib;
  lib.globalInit = &curl_global_init;
  lib.easyInit = &curl_easy_init;
  lib.easySetopt = &curl_easy_setopt;
  lib.easyPerform = &curl_easy_perform;
  lib.easyGetinfo = &curl_easy_getinfo;
  lib.easyCleanup = &curl_easy_cleanup;
  lib.easyStrerror = &curl_easy_strerror;
  lib.slistAppend = &curl_slist_append;
  lib.slistFreeAll = &curl_slist_free_all;
  lib.url = &curl_url;
  lib.urlSet = &curl_url_set;
  lib.urlGet = &curl_url_get;
  lib.urlCleanup = &curl_url_cleanup;
  lib.free = &curl_free;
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
#define BRIVON_TAKE(slot, fn) take<decltype(&fn)>(*library, #fn, lib.slot)
  const Status taken[] = {
      BRIVON_TAKE(globalInit, curl_global_init),
      BRIVON_TAKE(easyInit, curl_easy_init),
      BRIVON_TAKE(easySetopt, curl_easy_setopt),
      BRIVON_TAKE(easyPerform, curl_easy_perform),
      BRIVON_TAKE(easyGetinfo, curl_easy_getinfo),
      BRIVON_TAKE(easyCleanup, curl_easy_cleanup),
      BRIVON_TAKE(easyStrerror, curl_easy_strerror),
      BRIVON_TAKE(slistAppend, curl_slist_append),
      BRIVON_TAKE(slistFreeAll, curl_slist_free_all),
      BRIVON_TAKE(url, curl_url),
      BRIVON_TAKE(urlSet, curl_url_set),
      BRIVON_TAKE(urlGet, curl_url_get),
      BRIVON_TAKE(urlCleanup, curl_url_cleanup),
      BRIVON_TAKE(free, curl_free),
  };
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

}  // namespace brivon::client
