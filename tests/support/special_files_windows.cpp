// Special files on Windows: neither FIFOs nor device nodes can be made at
// a path (a device is a reserved name wherever it stands).
#include "support/special_files.h"

namespace brivon::testing {

bool makeFifo(const std::filesystem::path&) { return false; }

bool makeNullDevice(const std::filesystem::path&) { return false; }

}  // namespace brivon::testing
