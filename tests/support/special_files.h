// Files that are not regular files, planted by tests where a program must
// refuse them: one file per system behind this header
// (special_files_posix.cpp, special_files_windows.cpp; target
// brivon_test_system).
#pragma once

#include <filesystem>

namespace brivon::testing {

// Makes a FIFO (mode 0600) at `path`. False when it fails, and always on
// Windows, which has none.
bool makeFifo(const std::filesystem::path& path);

// Makes a character device at `path` that is the null device (1, 3 on
// Linux). Only root may: false for anyone else, when it fails, and always
// on Windows.
bool makeNullDevice(const std::filesystem::path& path);

}  // namespace brivon::testing
