// The names brivon's file writers give their temporary and fresh files,
// and the names Windows reserves for devices. Plain text rules, the same on
// every system, so that the writer and its clean-up agree on one form and
// the rules can be tested anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brivon::platform {

// The temporary file of an atomic save of `path`:
// "<path>.tmp-<pid>-<16 lower-case hex digits of random>", the pid in
// decimal.
std::string temporaryNameFor(std::string_view path, unsigned long pid, std::uint64_t random);

// The writer's process ID when `name` (a bare file name) is exactly what
// temporaryNameFor() makes for a file named `fileName`; nullopt for every
// other name, such as "report.csv.tmp-keep" or
// "report.csv.tmp-99999 (backup)", which the clean-up must leave alone.
std::optional<unsigned long> temporaryNameWriter(std::string_view name, std::string_view fileName);

// A name of its own for a file created fresh in a shared folder:
// "<stem>-<pid>-<16 lower-case hex digits of random><extension>".
std::string uniqueNameFor(std::string_view stem, std::string_view extension, unsigned long pid,
                          std::uint64_t random);

// True when Windows opens `path` as a device rather than a file: its last
// part is CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$ or CONOUT$ in any
// case (also with an extension or trailing dots and spaces, as "nul.csv"),
// or the path is in the device namespace ("\\.\..." or "//./...").
bool isWindowsDeviceName(std::string_view path);

}  // namespace brivon::platform
