#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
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

TEST_F(TempDir, CreateFileRefusesSymlinks) {
#ifndef _WIN32
  // Creating symbolic links needs a privilege on Windows; the refusal is
  // a POSIX guarantee only.
  const fs::path victim = dir / "victim";
  std::ofstream(victim) << "keep";
  fs::create_symlink(victim, dir / "poster.png");
  EXPECT_FALSE(createFileNoFollow((dir / "poster.png").string(), 0666).ok());
  EXPECT_EQ(readFile(victim.string()).value(), "keep");
#endif

  auto f = createFileNoFollow((dir / "new.png").string(), 0666);
  ASSERT_TRUE(f.ok());
  std::fputs("png", *f);
  std::fclose(*f);
  EXPECT_EQ(readFile((dir / "new.png").string()).value(), "png");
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
  const fs::path alive = dir / ("config.json.tmp-" + std::to_string(::getppid()) + "-aa");
  const fs::path other = dir / "last_create.json.tmp-2147483647-aa";
  for (const auto& p : {dead, alive, other}) std::ofstream(p) << "partial";
  ASSERT_TRUE(writeFileAtomic(target.string(), "x", 0600).ok());
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(TempDir, CreateFileRefusesAFileOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a file owned by nobody";
  const fs::path planted = dir / "brivon_poster_260.png";
  std::ofstream(planted) << "theirs";
  fs::permissions(planted, fs::perms(0666));
  ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
  auto f = createFileNoFollow(planted.string(), 0666);
  ASSERT_FALSE(f.ok());
  EXPECT_EQ(f.message(), "open " + planted.string() + ": 文件属于其他用户");
  EXPECT_EQ(readFile(planted.string()).value(), "theirs");  // not truncated
}

TEST_F(TempDir, SymbolicLinksAreToldApartWithoutFollowingThem) {
  const fs::path file = dir / "plain.csv";
  std::ofstream(file) << "x";
  fs::create_symlink(file, dir / "link.csv");
  fs::create_symlink(dir / "missing", dir / "dangling.csv");
  EXPECT_TRUE(isSymbolicLink((dir / "link.csv").string()));
  EXPECT_TRUE(isSymbolicLink((dir / "dangling.csv").string()));
  EXPECT_FALSE(isSymbolicLink(file.string()));
  EXPECT_FALSE(isSymbolicLink((dir / "absent.csv").string()));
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
