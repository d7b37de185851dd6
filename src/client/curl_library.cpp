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
  lib.global_init = &curl_global_init;
  lib.easy_init = &curl_easy_init;
  lib.easy_setopt = &curl_easy_setopt;
  lib.easy_perform = &curl_easy_perform;
  lib.easy_getinfo = &curl_easy_getinfo;
  lib.easy_cleanup = &curl_easy_cleanup;
  lib.easy_strerror = &curl_easy_strerror;
  lib.slist_append = &curl_slist_append;
  lib.slist_free_all = &curl_slist_free_all;
  lib.url = &curl_url;
  lib.url_set = &curl_url_set;
  lib.url_get = &curl_url_get;
  lib.url_cleanup = &curl_url_cleanup;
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
  lib.global_init(CURL_GLOBAL_DEFAULT);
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
      BRIVON_TAKE(global_init, curl_global_init),
      BRIVON_TAKE(easy_init, curl_easy_init),
      BRIVON_TAKE(easy_setopt, curl_easy_setopt),
      BRIVON_TAKE(easy_perform, curl_easy_perform),
      BRIVON_TAKE(easy_getinfo, curl_easy_getinfo),
      BRIVON_TAKE(easy_cleanup, curl_easy_cleanup),
      BRIVON_TAKE(easy_strerror, curl_easy_strerror),
      BRIVON_TAKE(slist_append, curl_slist_append),
      BRIVON_TAKE(slist_free_all, curl_slist_free_all),
      BRIVON_TAKE(url, curl_url),
      BRIVON_TAKE(url_set, curl_url_set),
      BRIVON_TAKE(url_get, curl_url_get),
      BRIVON_TAKE(url_cleanup, curl_url_cleanup),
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
