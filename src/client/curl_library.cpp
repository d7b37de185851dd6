/*
 * Fills the table of libcurl functions from one entry list, either with linked-in functions or
 * with those looked up in a shared library, as the build chooses. The first call for the process's
 * table runs the whole setup, global initialisation included, and the outcome is kept for later
 * calls. A function added to the struct needs a line in the list too, or its pointer stays null.
 */
#include "client/curl_library.h"

#include "platform/library_table.h"

namespace brivon::client {

namespace {

// Every entry of CurlLibrary with the libcurl function it stands for: the
// one list that both ways of filling the table go through
// (platform/library_table.h).
#define BRIVON_CURL_ENTRIES(X)                   \
  X(globalInit, curl_global_init)                \
  X(easyInit, curl_easy_init)                    \
  X(easySetopt, curl_easy_setopt)                \
  X(easyPerform, curl_easy_perform)              \
  X(easyGetinfo, curl_easy_getinfo)              \
  X(easyCleanup, curl_easy_cleanup)              \
  X(easyStrerror, curl_easy_strerror)            \
  X(easyReset, curl_easy_reset)                  \
  X(multiInit, curl_multi_init)                  \
  X(multiSetopt, curl_multi_setopt)              \
  X(multiAddHandle, curl_multi_add_handle)       \
  X(multiRemoveHandle, curl_multi_remove_handle) \
  X(multiPerform, curl_multi_perform)            \
  X(multiPoll, curl_multi_poll)                  \
  X(multiInfoRead, curl_multi_info_read)         \
  X(multiStrerror, curl_multi_strerror)          \
  X(multiCleanup, curl_multi_cleanup)            \
  X(shareInit, curl_share_init)                  \
  X(shareSetopt, curl_share_setopt)              \
  X(shareCleanup, curl_share_cleanup)            \
  X(slistAppend, curl_slist_append)              \
  X(slistFreeAll, curl_slist_free_all)           \
  X(url, curl_url)                               \
  X(urlSet, curl_url_set)                        \
  X(urlGet, curl_url_get)                        \
  X(urlCleanup, curl_url_cleanup)                \
  X(free, curl_free)

// Runs once, as the initialiser of the static in curlLibrary().
Result<CurlLibrary> setUp() {
#ifdef BRIVON_LINK_CURL
  Result<CurlLibrary> table = BRIVON_LINKED_TABLE(CurlLibrary, BRIVON_CURL_ENTRIES);
#else
  Result<CurlLibrary> table = loadCurlLibrary(kCurlLibraryName);
#endif
  // libcurl wants this before its other functions; after a failed load there is no pointer to
  // call, hence the check.
  if (table.ok()) table->globalInit(CURL_GLOBAL_DEFAULT);
  return table;
}

}  // namespace

// Entries are tried in list order, so a library with none of them is refused naming
// curl_global_init.
Result<CurlLibrary> loadCurlLibrary(const std::string& name) {
  return BRIVON_LOADED_TABLE(CurlLibrary, BRIVON_CURL_ENTRIES, "libcurl", name);
}

Result<const CurlLibrary*> curlLibrary() {
  // The language runs this initialiser once and makes racing threads wait for it. A failure is
  // kept too, so a later call does not try the load again.
  static const Result<CurlLibrary> table = setUp();
  return platform::tableIn(table);
}

#undef BRIVON_CURL_ENTRIES

}  // namespace brivon::client
