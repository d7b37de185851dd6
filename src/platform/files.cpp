// The file functions' parts that are the same on every system; the rest is
// in files_posix.cpp and files_windows.cpp.
#include <cstring>
#include <random>

#include "platform/files_internal.h"
#include "platform/platform.h"

namespace brivon::platform {

namespace detail {

Error systemError(const std::string& op, const std::string& path, int err) {
  return Error{op + " " + path + ": " + std::strerror(err)};
}

Error notRegular(const std::string& path) {
  return Error{"replace " + path + ": not a regular file"};
}

std::uint64_t randomBits() {
  static std::random_device seed;
  std::uniform_int_distribution<std::uint64_t> any;
  return any(seed);
}

}  // namespace detail

Status makeDirs(const std::string& path, unsigned mode) {
  if (path.empty()) return Status::Ok();
  std::string partial;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
    partial = path.substr(0, i);
    if (partial.empty() || (partial.size() == 2 && partial[1] == ':')) continue;
    if (Status made = detail::makeDir(partial, mode); !made.ok()) return made;
  }
  // mkdir's EEXIST is also what a plain file at the path gives.
  return detail::checkIsDirectory(path);
}

}  // namespace brivon::platform
