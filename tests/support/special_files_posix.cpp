// Special files on POSIX systems: mkfifo and mknod.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if __has_include(<sys/sysmacros.h>)
#include <sys/sysmacros.h>  // makedev, where sys/types.h leaves it out
#endif

#include "support/special_files.h"

namespace brivon::testing {

bool makeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

bool makeNullDevice(const std::filesystem::path& path) {
  return ::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

}  // namespace brivon::testing
