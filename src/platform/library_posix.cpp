// Shared libraries on POSIX systems: dlopen and dlsym.
#include <dlfcn.h>

#include "platform/platform.h"

namespace brivon::platform {

namespace {

// dlerror() describes the latest failure of this thread and is cleared by
// reading it; without one (not expected) the message still names `what`.
std::string loaderMessage(const std::string& what) {
  const char* message = dlerror();
  return message != nullptr ? message : what + ": not found";
}

}  // namespace

Result<Library> openLibrary(const std::string& name) {
  // Not RTLD_NOW: binding every function of libcurl's thirty-odd libraries
  // up front (TLS, Kerberos, LDAP, ...) added about 0.7 ms to each request.
  void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return Error{loaderMessage(name)};
  return Library{handle};
}

Result<void*> librarySymbol(Library library, const char* symbol) {
  dlerror();  // forget an older failure, so that the message below is this one's
  void* address = dlsym(library.handle, symbol);
  if (address == nullptr) return Error{loaderMessage(symbol)};
  return address;
}

}  // namespace brivon::platform
