// A table of a library's functions that is set up at first use: the one way
// brivon reaches a library it does not link off Windows (libcurl,
// libxlsxwriter), so that a command which never needs the library starts
// without mapping it and everything it brings along.
//
// A table is a struct of function pointers, one per function used, each of
// the type of the library's own declaration; beside it one list names every
// entry with the function it stands for, as an X-macro:
//
//   struct ZipLibrary {
//     decltype(&zip_open) open = nullptr;
//     decltype(&zip_close) close = nullptr;
//   };
//   #define BRIVON_ZIP_ENTRIES(X) X(open, zip_open) X(close, zip_close)
//
// The table is then filled from that one list, either from the functions
// linked in or from the shared library, and kept for the process:
//
//   Result<const ZipLibrary*> zipLibrary() {
//     static const Result<ZipLibrary> table =
//   #ifdef BRIVON_LINK_ZIP
//         BRIVON_LINKED_TABLE(ZipLibrary, BRIVON_ZIP_ENTRIES);
//   #else
//         BRIVON_LOADED_TABLE(ZipLibrary, BRIVON_ZIP_ENTRIES, "libzip", "libzip.so.5");
//   #endif
//     return platform::tableIn(table);
//   }
//
// A function-local static is initialised once; threads that race to the
// first use wait for it, and every later call returns the same table or the
// same failure.
#pragma once

#include <string>

#include "base/error.h"
#include "platform/platform.h"

namespace brivon::platform {

// Takes a table's entries from an opened library one by one, in the order
// of its list, and remembers the first that is missing; the later ones are
// not looked up.
class FunctionTaker {
 public:
  explicit FunctionTaker(Library library) : library_(library) {}

  template <typename F>
  void take(const char* symbol, F& slot) {
    if (status_.ok()) status_ = takeFunction(library_, symbol, slot);
  }

  const Status& status() const { return status_; }

 private:
  Library library_;
  Status status_ = Status::Ok();
};

// Opens the shared library `file` (openLibrary) and fills a Table from it
// with `takeEntries(FunctionTaker&, Table&)`. Fails with "无法加载 <what>: <the
// loader's message>", which names the file or the first missing function.
template <typename Table, typename TakeEntries>
Result<Table> loadTable(const std::string& file, const char* what, TakeEntries takeEntries) {
  const std::string failed = std::string("无法加载 ") + what + ": ";
  Result<Library> library = openLibrary(file);
  if (!library.ok()) return wrap(failed, library.error());
  FunctionTaker taker(*library);
  Table table;
  takeEntries(taker, table);
  if (!taker.status().ok()) return wrap(failed, taker.status().error());
  return table;
}

// A Table filled with `setEntries(Table&)` from the functions linked in.
template <typename Table, typename SetEntries>
Result<Table> linkedTable(SetEntries setEntries) {
  Table table;
  setEntries(table);
  return table;
}

// The table held in `table`, or its failure.
template <typename Table>
Result<const Table*> tableIn(const Result<Table>& table) {
  if (!table.ok()) return table.error();
  return &table.value();
}

}  // namespace brivon::platform

// One entry of a list, taken by the function's name from the opened
// library; the slot's type and the name both come from `fn`, so an entry
// cannot be filled from a function of another signature.
#define BRIVON_TAKE_ENTRY(slot, fn) taker.take<decltype(&fn)>(#fn, table.slot);
// One entry of a list, set to the linked-in function.
#define BRIVON_LINK_ENTRY(slot, fn) table.slot = &fn;

// platform::loadTable and platform::linkedTable over every entry of the list
// ENTRIES (an X-macro of (slot, function) pairs).
#define BRIVON_LOADED_TABLE(Table, ENTRIES, what, file) \
  ::brivon::platform::loadTable<Table>(                 \
      file, what,                                       \
      [](::brivon::platform::FunctionTaker& taker, Table& table) { ENTRIES(BRIVON_TAKE_ENTRY) })
#define BRIVON_LINKED_TABLE(Table, ENTRIES) \
  ::brivon::platform::linkedTable<Table>([](Table& table) { ENTRIES(BRIVON_LINK_ENTRY) })
