// The platform layer where POSIX has more to get right: mode bits and the
// umask, FIFOs, links, devices, owners, stale temporary files, $BROWSER.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/sysmacros.h>)
#include <sys/sysmacros.h>  // makedev, where sys/types.h leaves it out
#endif

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/env.h"
#include "support/file_mode.h"
#include "support/temp_dir_fixture.h"

namespace brivon::platform {
namespace {

namespace fs = std::filesystem;

using testing::modeOf;

TEST_F(TempDir, AtomicWriteReplacesWholeFileWithItsMode) {
  const fs::path target = dir / "config.json";
  const mode_t old = umask(022);
  ASSERT_TRUE(writeFileAtomic(target.string(), "first", 0644).ok());
  EXPECT_EQ(modeOf(target), 0644u);
  // The new file replaces the old one, mode included.
  ASSERT_TRUE(writeFileAtomic(target.string(), "2", 0600).ok());
  // A stricter umask narrows the mode as for any new file.
  umask(077);
  ASSERT_TRUE(writeFileAtomic((dir / "record").string(), "r", 0644).ok());
  umask(old);
  EXPECT_EQ(modeOf(dir / "record"), 0600u);
  fs::remove(dir / "record");
  EXPECT_EQ(readFile(target.string()).value(), "2");
  EXPECT_EQ(modeOf(target), 0600u);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}
TEST_F(TempDir, ReplaceableCheckFailsInAFolderWithoutWriteAccess) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  Status s = checkReplaceable((locked / "config.json").string());
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "write " + (locked / "config.json").string() + ": Permission denied");
}
// Only a regular file within the cap is read; nothing here may block or
// grow without bound.
TEST_F(TempDir, ReadFileTakesOnlyRegularFilesWithinTheCap) {
  std::ofstream(dir / "ten") << "0123456789";
  EXPECT_EQ(readFile((dir / "ten").string(), 10).value(), "0123456789");
  EXPECT_EQ(readFile((dir / "ten").string(), 9).message(),
            "read " + (dir / "ten").string() + ": larger than 9 bytes");

  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_directory(dir / "sub");
  struct Case {
    fs::path path;
    std::string error;
  } cases[] = {
      {dir / "fifo", "read " + (dir / "fifo").string() + ": not a regular file"},
      {dir / "zero", "read " + (dir / "zero").string() + ": not a regular file"},
      {dir / "sub", "read " + (dir / "sub").string() + ": Is a directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(readFile(c.path.string()).message(), c.error);
}

// Many writers at once: every save lands whole or reports failure, the file
// always holds one complete content, and no temporary file is left.
TEST_F(TempDir, ConcurrentAtomicWritesNeverTearOrCollide) {
  const fs::path target = dir / "config.json";
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  std::atomic<bool> torn{false};
  for (int w = 0; w < 12; ++w) {
    writers.emplace_back([&, w] {
      const std::string content(4096, static_cast<char>('a' + w));
      for (int i = 0; i < 20; ++i) {
        if (!writeFileAtomic(target.string(), content, 0600).ok()) ++failures;
        auto now = readFile(target.string());
        if (!now.ok() || now->size() != 4096 ||
            now->find_first_not_of((*now)[0]) != std::string::npos) {
          torn = true;
        }
      }
    });
  }
  for (auto& t : writers) t.join();
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(torn);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TempDir, AtomicWriteCleansOnlyDeadWritersLeftovers) {
  const fs::path target = dir / "config.json";
  // pid 0x7fffffff: above any pid_max, so no such process.
  const fs::path dead = dir / "config.json.tmp-2147483647-0123456789abcdef";
  const fs::path alive =
      dir / ("config.json.tmp-" + std::to_string(::getppid()) + "-00000000000000aa");
  const fs::path other = dir / "last_create.json.tmp-2147483647-00000000000000aa";
  for (const auto& p : {dead, alive, other}) std::ofstream(p) << "partial";
  ASSERT_TRUE(writeFileAtomic(target.string(), "x", 0600).ok());
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_TRUE(fs::exists(other));
}

// Files that only look like leftovers are the user's: an hour's age is
// reason enough to remove a leftover of the exact form, never theirs.
TEST_F(TempDir, CleanUpTakesOnlyNamesOfTheWritersOwnForm) {
  const fs::path target = dir / "report.csv";
  const std::string live = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {"report.csv.tmp-" + live + "-0123456789abcdef", true},  // a writer stuck for hours
      {"report.csv.tmp-99999 (backup)", false},
      {"report.csv.tmp-keep", false},
      {"report.csv.tmp-" + live + "-0123456789abcdef.bak", false},
      {"report.csv.tmp-" + live + "-0123456789ABCDEF", false},
  };
  const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const Case& c : cases) {
    std::ofstream(dir / c.name) << "mine";
    fs::last_write_time(dir / c.name, twoHoursAgo);
  }
  // A folder of the exact form is no file the writer made.
  const fs::path folder = dir / "report.csv.tmp-2147483647-0123456789abcdef";
  fs::create_directory(folder);

  ASSERT_TRUE(replaceRegularFile(target.string(), "x", 0600).ok());
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(folder));
  // The same rule serves every atomic save.
  std::ofstream(dir / "report.csv.tmp-keep2") << "mine";
  fs::last_write_time(dir / "report.csv.tmp-keep2", twoHoursAgo);
  ASSERT_TRUE(writeFileAtomic(target.string(), "y", 0600).ok());
  EXPECT_TRUE(fs::exists(dir / "report.csv.tmp-keep2"));
}

TEST_F(TempDir, PathKindDoesNotFollowTheLastPart) {
  const fs::path file = dir / "plain.csv";
  std::ofstream(file) << "x";
  fs::create_symlink(file, dir / "link.csv");
  fs::create_symlink(dir / "missing", dir / "dangling.csv");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    PathKind kind;
  } cases[] = {
      {dir / "link.csv", PathKind::SymbolicLink},
      {dir / "dangling.csv", PathKind::SymbolicLink},
      {file, PathKind::Regular},
      {dir / "absent.csv", PathKind::Missing},
      {dir / "absent" / "x.csv", PathKind::Missing},
      {dir / "fifo", PathKind::Other},
      {dir, PathKind::Other},
      {"/dev/null", PathKind::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(pathKind(c.path.string())), static_cast<int>(c.kind)) << c.path;
  }
}

// A file the user named is replaced only when it is a regular file, and
// keeps the mode the user gave it; a new one is private.
TEST_F(TempDir, ReplaceRegularFileKeepsTheModeAndRefusesOtherKinds) {
  const mode_t old = umask(022);
  const fs::path fresh = dir / "new.csv";
  ASSERT_TRUE(replaceRegularFile(fresh.string(), "one", 0600).ok());
  EXPECT_EQ(modeOf(fresh), 0600u);

  const fs::path shared = dir / "shared.csv";
  std::ofstream(shared) << "old";
  fs::permissions(shared, fs::perms(0640));
  ASSERT_TRUE(replaceRegularFile(shared.string(), "two", 0600).ok());
  EXPECT_EQ(readFile(shared.string()).value(), "two");
  EXPECT_EQ(modeOf(shared), 0640u);
  fs::permissions(shared, fs::perms(0604));
  ASSERT_TRUE(replaceRegularFile(shared.string(), "three", 0600).ok());
  EXPECT_EQ(modeOf(shared), 0604u);  // the umask does not narrow a kept mode
  umask(old);

  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  std::ofstream(dir / "target") << "keep";
  fs::create_symlink(dir / "target", dir / "link");
  for (const char* name : {"fifo", "folder", "link"}) {
    const fs::path p = dir / name;
    Status s = replaceRegularFile(p.string(), "x", 0600);
    EXPECT_EQ(s.message(), "replace " + p.string() + ": not a regular file") << name;
  }
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(readFile((dir / "target").string()).value(), "keep");
  // Nothing is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);
}

TEST_F(TempDir, ReplaceRegularFileRefusesADeviceNode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a device node";
  const fs::path node = dir / "null";
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "device nodes cannot be made here";
  }
  EXPECT_EQ(static_cast<int>(pathKind(node.string())), static_cast<int>(PathKind::Other));
  EXPECT_FALSE(replaceRegularFile(node.string(), "x", 0600).ok());
  EXPECT_EQ(fs::status(node).type(), fs::file_type::character);
}

TEST_F(TempDir, ReplaceRegularFileKeepsTheOwnerWhereItMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to nobody";
  const fs::path theirs = dir / "theirs.csv";
  std::ofstream(theirs) << "old";
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  fs::permissions(theirs, fs::perms(0660));
  ASSERT_TRUE(replaceRegularFile(theirs.string(), "new", 0600).ok());
  struct stat st {};
  ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(readFile(theirs.string()).value(), "new");
}

TEST(Paths, JoinAndTempDir) {
  EXPECT_EQ(joinPath("/home/u", ".brivon"), "/home/u/.brivon");
  EXPECT_EQ(joinPath("/home/u/", "x"), "/home/u/x");
  EXPECT_EQ(joinPath("", ".brivon"), ".brivon");
  testing::ScopedEnv tmpdir("TMPDIR", "/var/tmp/");
  EXPECT_EQ(tempDir(), "/var/tmp");
  tmpdir.set("");
  EXPECT_EQ(tempDir(), "/tmp");
}

TEST(Processes, StartDetachedReportsMissingPrograms) {
  EXPECT_FALSE(startDetached({"/nonexistent/program"}));
  EXPECT_TRUE(startDetached({"true"}));
}

TEST(Processes, ThisProcessIdIsTheSystems) {
  EXPECT_EQ(processId(), static_cast<unsigned long>(::getpid()));
}

// The system's own answer for this user: the password database's entry of
// the real user ID.
TEST(Paths, SystemHomeIsThePasswordDatabases) {
  const std::optional<std::string> system = systemHomeDir();
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(system.has_value());
  EXPECT_EQ(*system, entry->pw_dir);
}

// A library every process has, and one of its functions called through
// the address found.
TEST(Libraries, OpenAndTakeAFunction) {
  const std::string name = kSystemLibraryFile;
  const char* symbol = "getpid";
  using Fn = pid_t (*)();
  const pid_t expected = getpid();
  auto library = openLibrary(name);
  ASSERT_TRUE(library.ok()) << library.message();
  auto address = librarySymbol(*library, symbol);
  ASSERT_TRUE(address.ok()) << address.message();
  EXPECT_EQ(reinterpret_cast<Fn>(*address)(), expected);

  auto missing = librarySymbol(*library, "brivon_no_such_function");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("brivon_no_such_function"), std::string::npos)
      << missing.message();
}

TEST(Browser, GraphicalSessionNeedsADisplay) {
  testing::ScopedEnv display("DISPLAY", std::nullopt);
  testing::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
#ifdef __APPLE__
  EXPECT_TRUE(hasGraphicalSession());
#else
  EXPECT_FALSE(hasGraphicalSession());
  display.set("");
  EXPECT_FALSE(hasGraphicalSession());
  display.set(":0");
  EXPECT_TRUE(hasGraphicalSession());
  display.set(std::nullopt);
  wayland.set("wayland-0");
  EXPECT_TRUE(hasGraphicalSession());
#endif
}

// The user's own $BROWSER runs with or without a display, entry after entry
// until one starts; without it and without a display nothing is started.
TEST(Browser, OpenerTriesTheEntriesInOrder) {
  testing::ScopedEnv display("DISPLAY", std::nullopt);
  testing::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  testing::ScopedEnv browser("BROWSER", "/nonexistent/browser %s:/nonexistent/other");
  EXPECT_EQ(openBrowser("https://qr.test/"), BrowserOpening::NotStarted);
  browser.set("/nonexistent/browser %s:true --ignored");
  EXPECT_EQ(openBrowser("https://qr.test/"), BrowserOpening::Started);
#ifndef __APPLE__
  browser.set(std::nullopt);
  EXPECT_EQ(openBrowser("https://qr.test/"), BrowserOpening::NoGraphicalSession);
  browser.set("");
  EXPECT_EQ(openBrowser("https://qr.test/"), BrowserOpening::NoGraphicalSession);
#endif
}

}  // namespace
}  // namespace brivon::platform
