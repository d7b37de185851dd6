// What the POSIX and the Windows halves of the file functions share: the
// shape of their messages and the parts of the names they make. Inside the
// platform layer only.
#pragma once

#include <cstdint>
#include <string>

#include "base/error.h"

namespace brivon::platform::detail {

// "<op> <path>: <the C library's text for err>".
Error systemError(const std::string& op, const std::string& path, int err);

// "replace <path>: not a regular file".
Error notRegular(const std::string& path);

// The random part of a temporary or fresh file's name.
std::uint64_t randomBits();

// Creates the one directory `path` (its parent exists) with `mode`; one that
// is already there is no failure. Fails with "mkdir <path>: <reason>".
Status makeDir(const std::string& path, unsigned mode);

// Whether `path` is a directory: fails with "stat <path>: <reason>" when
// there is nothing, "mkdir <path>: Not a directory" when it is something
// else.
Status checkIsDirectory(const std::string& path);

}  // namespace brivon::platform::detail
