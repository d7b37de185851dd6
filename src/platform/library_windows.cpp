// Shared libraries on Windows: LoadLibraryW and GetProcAddress.
#include <windows.h>

#include "platform/platform.h"
#include "platform/utf16.h"

namespace brivon::platform {

Result<Library> openLibrary(const std::string& name) {
  HMODULE module = LoadLibraryW(detail::wide(name).c_str());
  // The message adds the name itself, since GetLastError() gives only a number.
  if (module == nullptr) return Error{name + ": error " + std::to_string(GetLastError())};
  return Library{module};
}

Result<void*> librarySymbol(Library library, const char* symbol) {
  // Exported names are narrow strings, so `symbol` is passed unconverted, unlike the library's
  // name.
  FARPROC address = GetProcAddress(static_cast<HMODULE>(library.handle), symbol);
  if (address == nullptr) {
    return Error{std::string(symbol) + ": error " + std::to_string(GetLastError())};
  }
  // takeFunction() casts this back to the function's type.
  return reinterpret_cast<void*>(address);
}

}  // namespace brivon::platform
