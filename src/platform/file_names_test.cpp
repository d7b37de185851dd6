/*
 * Pins down the text forms that the file name functions produce and accept. Composed names are
 * compared letter by letter, and temporary ones are also fed back to the parser, so that the two
 * sides cannot drift apart unnoticed. The tables set valid names beside near misses; a failing row
 * prints its name and the remaining rows still run.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brivon::platform {
namespace {

TEST(TemporaryNames, TheWriterMakesPidDashSixteenHexDigits) {
  EXPECT_EQ(temporaryNameFor("/home/u/.brivon/config.json", 4242, 0xabcdef0123456789ull),
            "/home/u/.brivon/config.json.tmp-4242-abcdef0123456789");
  // 0x1f has two hex digits, so fourteen zeros must fill the rest.
  EXPECT_EQ(temporaryNameFor("report.csv", 7, 0x1f), "report.csv.tmp-7-000000000000001f");
  // What the writer makes is what the clean-up recognises, whatever the
  // random part.
  for (std::uint64_t random : {0ull, 1ull, 0xffffffffffffffffull, 0x8000000000000000ull}) {
    // Zero and one pass only because of the padding: unpadded, their random part would be too
    // short for the parser. The other two values fill all sixteen digits by themselves.
    EXPECT_EQ(temporaryNameWriter(temporaryNameFor("report.csv", 99999, random), "report.csv"),
              99999ul)
        << random;
  }
}

TEST(TemporaryNames, OnlyTheExactFormCountsAsALeftover) {
  struct Case {
    const char* name;
    // Comparing optionals checks both things at once: whether the name is recognised and which
    // process ID comes out.
    std::optional<unsigned long> writer;
  };
  // 4294967295 is the largest process ID accepted, while 42949672960 already fails for having
  // eleven digits. "report.csv.bak.tmp-..." does begin with the file name, but what follows is not
  // the mark.
  const Case cases[] = {
      {"report.csv.tmp-99999-0123456789abcdef", 99999},
      {"report.csv.tmp-1-ffffffffffffffff", 1},
      {"report.csv.tmp-4294967295-0000000000000000", 4294967295ul},
      // The user's own files beside the export.
      {"report.csv.tmp-99999 (backup)", std::nullopt},
      {"report.csv.tmp-keep", std::nullopt},
      {"report.csv.tmp-", std::nullopt},
      {"report.csv.tmp-99999", std::nullopt},
      {"report.csv.tmp-99999-", std::nullopt},
      // The random part: exactly 16 lower-case hex digits, nothing after.
      {"report.csv.tmp-99999-0123456789abcde", std::nullopt},
      {"report.csv.tmp-99999-0123456789abcdef0", std::nullopt},
      {"report.csv.tmp-99999-0123456789ABCDEF", std::nullopt},
      {"report.csv.tmp-99999-0123456789abcdeg", std::nullopt},
      {"report.csv.tmp-99999-0123456789abcdef.bak", std::nullopt},
      {"report.csv.tmp-99999-0123456789abcdef (1)", std::nullopt},
      // The pid: decimal as written, no sign, no leading zero, no space.
      {"report.csv.tmp--1-0123456789abcdef", std::nullopt},
      {"report.csv.tmp-+5-0123456789abcdef", std::nullopt},
      {"report.csv.tmp-05-0123456789abcdef", std::nullopt},
      {"report.csv.tmp- 5-0123456789abcdef", std::nullopt},
      {"report.csv.tmp-x5-0123456789abcdef", std::nullopt},
      {"report.csv.tmp-42949672960-0123456789abcdef", std::nullopt},
      // Another file's leftovers, or a name that merely contains the mark.
      {"other.csv.tmp-99999-0123456789abcdef", std::nullopt},
      {"report.csv.bak.tmp-99999-0123456789abcdef", std::nullopt},
      {"xreport.csv.tmp-99999-0123456789abcdef", std::nullopt},
      {"report.csv", std::nullopt},
      {"report.csv.TMP-99999-0123456789abcdef", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(temporaryNameWriter(c.name, "report.csv"), c.writer) << c.name;
  }
}

TEST(UniqueNames, StemPidRandomAndExtension) {
  // The extension is passed with its dot, since the function adds none, and the leading zeros of
  // the random part must survive.
  EXPECT_EQ(uniqueNameFor("brivon_poster_260", ".png", 31337, 0x00ff00ff00ff00ffull),
            "brivon_poster_260-31337-00ff00ff00ff00ff.png");
}

TEST(WindowsDeviceNames, ReservedNamesInAnyCaseAndTheDeviceNamespace) {
  struct Case {
    const char* path;
    bool device;
  };
  // "C:\nul\report.csv" is an ordinary file because only the last part counts, whereas the pipe
  // path is a device by its prefix alone. "nulls.csv" and "console.csv" merely begin like a device
  // name; the whole stem has to match.
  const Case cases[] = {
      {"NUL", true},
      {"nul", true},
      {"C:\\exports\\nul.csv", true},
      {"out/Con", true},
      {"CON.", true},
      {"aux .txt", true},
      {"prn", true},
      {"COM1", true},
      {"lpt9.csv", true},
      {"CONOUT$", true},
      {"conin$", true},
      {"\\\\.\\pipe\\brivon", true},
      {"//./COM3", true},
      {"\\\\.\\PhysicalDrive0", true},
      {"COM0", false},
      {"COM10", false},
      {"LPT", false},
      {"nulls.csv", false},
      {"report.csv", false},
      {"C:\\nul\\report.csv", false},
      {"console.csv", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWindowsDeviceName(c.path), c.device) << c.path;
}

}  // namespace
}  // namespace brivon::platform
