/*
 * Composes file names from a process ID and a random number, reads the process ID back out of the
 * temporary form, and recognises Windows device names. The composing and the parsing side share
 * the mark and the digit count, so a change to the temporary form has to reach both. Nothing here
 * looks at the disk: the results follow from the arguments alone.
 */
#include "platform/file_names.h"

#include <array>
#include <cstdio>

namespace brivon::platform {

namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kRandomDigits = 16;

std::string hex16(std::uint64_t random) {
  char digits[kRandomDigits + 1];
  // The width 16 in the format repeats kRandomDigits, so the two must change together; the extra
  // byte in the buffer takes the terminator.
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random));
  return digits;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string temporaryNameFor(std::string_view path, unsigned long pid, std::uint64_t random) {
  std::string name(path);
  name += kTempMark;
  name += std::to_string(pid);
  name += '-';
  name += hex16(random);
  return name;
}

std::optional<unsigned long> temporaryNameWriter(std::string_view name, std::string_view fileName) {
  // Stripping the whole file name first means a mark inside fileName itself cannot be mistaken for
  // the one that follows it.
  if (!name.starts_with(fileName)) return std::nullopt;
  name.remove_prefix(fileName.size());
  if (!name.starts_with(kTempMark)) return std::nullopt;
  name.remove_prefix(kTempMark.size());

  // The pid as std::to_string writes it: digits, no sign, no leading zero,
  // and few enough to be a process ID.
  std::size_t digits = 0;
  while (digits < name.size() && isDigit(name[digits])) ++digits;
  // Ten digits are enough for 4294967295, the largest value accepted below, and keep the sum far
  // from overflowing. A lone "0" passes.
  if (digits == 0 || digits > 10 || (digits > 1 && name[0] == '0')) return std::nullopt;
  unsigned long long pid = 0;
  for (std::size_t i = 0; i < digits; ++i) pid = pid * 10 + static_cast<unsigned>(name[i] - '0');
  if (pid > 0xffffffffull) return std::nullopt;
  name.remove_prefix(digits);

  // One dash and 16 digits make 17 characters; testing the size first also ensures that name[0]
  // exists.
  if (name.size() != 1 + kRandomDigits || name[0] != '-') return std::nullopt;
  for (char c : name.substr(1)) {
    if (!isLowerHex(c)) return std::nullopt;
  }
  return static_cast<unsigned long>(pid);
}

std::string uniqueNameFor(std::string_view stem, std::string_view extension, unsigned long pid,
                          std::uint64_t random) {
  std::string name(stem);
  name += '-';
  name += std::to_string(pid);
  name += '-';
  name += hex16(random);
  name += extension;
  return name;
}

bool isWindowsDeviceName(std::string_view path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./") ||
      path.starts_with("\\\\?\\GLOBALROOT"))
    return true;
  // The colon counts as a separator too, so "C:nul" is judged by "nul".
  const std::size_t cut = path.find_last_of("/\\:");
  std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  // Windows drops trailing dots and spaces, and the device name stands
  // before any extension.
  while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.remove_suffix(1);
  // The first dot ends the stem: "aux .txt" gives "aux ", and the loop below drops the space.
  // Without a dot the whole part is the stem.
  std::string_view stem = last.substr(0, last.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);

  static constexpr std::array<std::string_view, 6> kNamed = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kNamed) {
    if (equalsIgnoringCase(stem, device)) return true;
  }
  // "COM10" fails on its length, "COM0" on its digit.
  if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9') {
    const std::string_view port = stem.substr(0, 3);
    if (equalsIgnoringCase(port, "COM") || equalsIgnoringCase(port, "LPT")) return true;
  }
  return false;
}

}  // namespace brivon::platform
