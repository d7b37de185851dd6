#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sysmacros.h>  // makedev
#endif
#endif

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/env.h"
#include "support/file_mode.h"
#include "support/temp_dir.h"

namespace brivon::platform {
namespace {

namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
 protected:
  testing::TempDir scratch{"brivon-platform"};
  const fs::path& dir = scratch.path();
};

using testing::expectedMode;
using testing::modeOf;

unsigned long processId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

#ifndef _WIN32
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
#endif

// Windows has no umask and no mode bits beyond read-only; the replacement
// itself (MoveFileEx over an existing file) is what must hold there.
TEST_F(TempDir, AtomicWriteReplacesAnExistingFile) {
  const fs::path target = dir / "config.json";
  ASSERT_TRUE(writeFileAtomic(target.string(), "first", 0644).ok());
  ASSERT_TRUE(writeFileAtomic(target.string(), "2", 0600).ok());
  EXPECT_EQ(readFile(target.string()).value(), "2");
  EXPECT_EQ(modeOf(target), expectedMode(0600));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TempDir, AtomicWriteIntoMissingDirectoryFails) {
  Status s = writeFileAtomic((dir / "nope" / "f").string(), "x", 0600);
  EXPECT_FALSE(s.ok());
}

TEST_F(TempDir, MakeDirsCreatesParentsAndAcceptsExisting) {
  const fs::path deep = dir / "a" / "b" / "c";
  ASSERT_TRUE(makeDirs(deep.string(), 0755).ok());
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(makeDirs(deep.string(), 0755).ok());
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(makeDirs((dir / "file").string(), 0755).ok());
}

TEST_F(TempDir, ReadAndRemoveReportMissingFiles) {
  EXPECT_FALSE(readFile((dir / "absent").string()).ok());
  EXPECT_FALSE(removeFile((dir / "absent").string()).ok());
}

// The fresh file is opened nowhere but at a new name, so nothing planted
// beside it is ever written; then a rename gives it the usual name.
TEST_F(TempDir, UniqueFileIsNewAndRenamingReplacesOnlyTheName) {
  const fs::path usual = dir / "poster.png";
  const fs::path precious = dir / "precious.txt";
  std::ofstream(precious) << "keep";
#ifndef _WIN32
  // Links need a privilege on Windows; planting them is a POSIX attack.
  fs::create_hard_link(precious, usual);
#endif

  auto a = createUniqueFile(dir.string(), "poster", ".png", 0644);
  ASSERT_TRUE(a.ok()) << a.message();
  auto b = createUniqueFile(dir.string(), "poster", ".png", 0644);
  ASSERT_TRUE(b.ok()) << b.message();
  EXPECT_NE(a->path, b->path);
  const std::string name = fs::path(a->path).filename().string();
  EXPECT_TRUE(name.starts_with("poster-") && name.ends_with(".png")) << name;
  EXPECT_EQ(name.size(), std::string("poster-").size() + std::to_string(processId()).size() + 1 +
                             16 + std::string(".png").size())
      << name;
  std::fputs("png", a->file);
  std::fclose(a->file);
  std::fclose(b->file);
  EXPECT_EQ(readFile(a->path).value(), "png");

  ASSERT_TRUE(renameFile(a->path, usual.string()).ok());
  EXPECT_EQ(readFile(usual.string()).value(), "png");
  EXPECT_EQ(readFile(precious.string()).value(), "keep");
  EXPECT_FALSE(fs::exists(a->path));

#ifndef _WIN32
  // A symbolic link at the name is replaced; its target is not written.
  fs::remove(usual);
  fs::create_symlink(precious, usual);
  ASSERT_TRUE(renameFile(b->path, usual.string()).ok());
  EXPECT_FALSE(fs::is_symlink(usual));
  EXPECT_EQ(readFile(precious.string()).value(), "keep");
#endif
}

TEST_F(TempDir, RenameAndCreateReportWhatTheSystemRefused) {
  fs::create_directories(dir / "taken" / "inside");
  auto f = createUniqueFile(dir.string(), "x", ".png", 0644);
  ASSERT_TRUE(f.ok());
  std::fclose(f->file);
  Status s = renameFile(f->path, (dir / "taken").string());
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.message().starts_with("rename " + (dir / "taken").string() + ": ")) << s.message();
  EXPECT_TRUE(fs::exists(f->path));  // the caller decides what becomes of it

  auto missing = createUniqueFile((dir / "absent").string(), "x", ".png", 0644);
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.message().starts_with("open " + (dir / "absent").string()))
      << missing.message();
}

TEST(Paths, ServerDefaultFromTheEnvironment) {
  testing::ScopedEnv server("BRIVON_SERVER", std::nullopt);
  EXPECT_EQ(defaultServer("https://built.in"), "https://built.in");
  server.set("");
  EXPECT_EQ(defaultServer("https://built.in"), "https://built.in");
  server.set("http://127.0.0.1:8080");
  EXPECT_EQ(defaultServer("https://built.in"), "http://127.0.0.1:8080");
}

#ifdef _WIN32
constexpr const char* kHomeVariable = "USERPROFILE";
constexpr const char* kNoHome =
    "无法确定用户主目录: 未设置 USERPROFILE，且系统没有报告当前用户的个人文件夹";
#else
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kNoHome =
    "无法确定用户主目录: 未设置 HOME，且系统用户数据库中没有当前用户的主目录";
#endif

TEST(Paths, HomeFromTheVariableElseFromTheSystem) {
  struct Case {
    const char* name;
    std::optional<std::string> variable;
    std::optional<std::string> system;
    std::string home;  // empty: the failure expected
  } cases[] = {
      {"variable wins", "/home/env", "/home/db", "/home/env"},
      {"unset variable", std::nullopt, "/home/db", "/home/db"},
      {"empty variable", "", "/home/db", "/home/db"},
      {"neither", std::nullopt, std::nullopt, ""},
      {"empty variable, empty entry", "", "", ""},
  };
  for (const Case& c : cases) {
    int asked = 0;
    Result<std::string> home = chooseHomeDir(c.variable, [&] {
      ++asked;
      return c.system;
    });
    if (c.home.empty()) {
      ASSERT_FALSE(home.ok()) << c.name;
      EXPECT_EQ(home.message(), kNoHome) << c.name;
    } else {
      ASSERT_TRUE(home.ok()) << c.name;
      EXPECT_EQ(*home, c.home) << c.name;
    }
    // The system is asked only when the variable gives nothing.
    EXPECT_EQ(asked, c.variable && !c.variable->empty() ? 0 : 1) << c.name;
  }
}

// Read only: the system's own answer for this user, never written to.
TEST(Paths, HomeWithoutTheVariableIsTheSystemsNotTheWorkingFolder) {
  const std::optional<std::string> system = systemHomeDir();
#ifndef _WIN32
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(system.has_value());
  EXPECT_EQ(*system, entry->pw_dir);
#endif
  if (!system || system->empty()) GTEST_SKIP() << "no home folder known to the system";
  testing::ScopedEnv variable(kHomeVariable, std::nullopt);
  EXPECT_EQ(homeDir().value(), *system);
  variable.set("");
  EXPECT_EQ(homeDir().value(), *system);
  variable.set("/somewhere/else");
  EXPECT_EQ(homeDir().value(), "/somewhere/else");
}

TEST_F(TempDir, ReplaceableCheckChangesNothing) {
  const fs::path target = dir / "config.json";
  // Absent: fine, and nothing is left behind.
  ASSERT_TRUE(checkReplaceable(target.string()).ok());
  EXPECT_TRUE(fs::is_empty(dir));
  // Present: fine, and untouched.
  std::ofstream(target, std::ios::binary) << "{\"token\":\"keep\"}";
  ASSERT_TRUE(checkReplaceable(target.string()).ok());
  EXPECT_EQ(readFile(target.string()).value(), "{\"token\":\"keep\"}");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // A directory in its place could never be replaced by a file.
  const fs::path folder = dir / "folder.json";
  fs::create_directory(folder);
  Status s = checkReplaceable(folder.string());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "write " + folder.string() + ": Is a directory");
  // Nowhere to put a new file.
  const fs::path lost = dir / "missing" / "config.json";
  s = checkReplaceable(lost.string());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message().rfind("write " + lost.string() + ": ", 0), 0u) << s.message();
}

#ifndef _WIN32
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
#endif

#ifdef _WIN32
TEST(Paths, JoinAndTempDir) {
  EXPECT_EQ(joinPath("C:\\Users\\u", ".brivon"), "C:\\Users\\u\\.brivon");
  EXPECT_EQ(joinPath("C:\\Users\\u\\", "x"), "C:\\Users\\u\\x");
  EXPECT_EQ(joinPath("C:/Users/u/", "x"), "C:/Users/u/x");
  EXPECT_EQ(joinPath("", ".brivon"), ".brivon");
  // GetTempPath: TMP first, with its trailing separator dropped.
  testing::ScopedEnv tmp("TMP", "C:\\Temp\\");
  EXPECT_EQ(tempDir(), "C:\\Temp");
}

TEST(Processes, StartDetachedReportsMissingPrograms) {
  EXPECT_FALSE(startDetached({"C:\\nonexistent\\program.exe"}));
  EXPECT_TRUE(startDetached({"cmd", "/c", "exit"}));
}
#else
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
#endif

// $BROWSER as users write it: a colon-separated list of commands, each split
// on spaces, "%s" where the address goes.
TEST(Browser, CommandsFromTheVariable) {
  using Argv = std::vector<std::string>;
  const std::string url = "https://qr.test/s?a=1&b=%41 x";
  struct Case {
    const char* browser;
    std::vector<Argv> commands;
  } cases[] = {
      {"firefox", {{"firefox", url}}},
      {"firefox %s", {{"firefox", url}}},
      {"firefox --new-tab %s --private", {{"firefox", "--new-tab", url, "--private"}}},
      {"chromium --app=%s", {{"chromium", "--app=" + url}}},
      {"w3m:firefox --new-tab", {{"w3m", url}, {"firefox", "--new-tab", url}}},
      {"/opt/my browser/run", {{"/opt/my", "browser/run", url}}},
      {"  lynx   -accept_all_cookies  ", {{"lynx", "-accept_all_cookies", url}}},
      {"::w3m:: : :lynx:", {{"w3m", url}, {"lynx", url}}},
      {"", {}},
      {":", {}},
      // "%%" is one "%" and never starts a "%s"; a lone "%" stays.
      {"echo 100%% %%s", {{"echo", "100%", "%s", url}}},
      {"echo %%%s 5%", {{"echo", "%" + url, "5%"}}},
      {"echo %s%s", {{"echo", url + url}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browserCommands(c.browser, url), c.commands) << "BROWSER=" << c.browser;
  }
}

#ifndef _WIN32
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
#endif

// A library every process has, and one of its functions called through
// the address found.
TEST(Libraries, OpenAndTakeAFunction) {
#ifdef _WIN32
  const std::string name = "kernel32.dll";
  const char* symbol = "GetCurrentProcessId";
  using Fn = DWORD(WINAPI*)();
  const DWORD expected = GetCurrentProcessId();
#else
#ifdef __APPLE__
  const std::string name = "libSystem.B.dylib";
#else
  const std::string name = "libc.so.6";
#endif
  const char* symbol = "getpid";
  using Fn = pid_t (*)();
  const pid_t expected = getpid();
#endif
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

TEST(Libraries, MissingLibraryIsNamedInTheMessage) {
  auto library = openLibrary("libbrivon-no-such-library.so.1");
  ASSERT_FALSE(library.ok());
  EXPECT_NE(library.message().find("libbrivon-no-such-library.so.1"), std::string::npos)
      << library.message();
}

}  // namespace
}  // namespace brivon::platform
