#include "platform/platform.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/env.h"
#include "support/file_mode.h"
#include "support/temp_dir_fixture.h"

namespace brivon::platform {
namespace {

namespace fs = std::filesystem;

using testing::expectedMode;
using testing::modeOf;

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
  // Links need a privilege on Windows; planting them is a POSIX attack.
  if (!kWindows) fs::create_hard_link(precious, usual);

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

  if (kWindows) return;
  // A symbolic link at the name is replaced; its target is not written.
  fs::remove(usual);
  fs::create_symlink(precious, usual);
  ASSERT_TRUE(renameFile(b->path, usual.string()).ok());
  EXPECT_FALSE(fs::is_symlink(usual));
  EXPECT_EQ(readFile(precious.string()).value(), "keep");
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

constexpr const char* kHomeVariable = kWindows ? "USERPROFILE" : "HOME";
constexpr const char* kNoHome =
    kWindows ? "无法确定用户主目录: 未设置 USERPROFILE，且系统没有报告当前用户的个人文件夹"
             : "无法确定用户主目录: 未设置 HOME，且系统用户数据库中没有当前用户的主目录";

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
  // What the system's answer is: platform_posix_test.cpp.
  const std::optional<std::string> system = systemHomeDir();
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

TEST(Libraries, MissingLibraryIsNamedInTheMessage) {
  auto library = openLibrary("libbrivon-no-such-library.so.1");
  ASSERT_FALSE(library.ok());
  EXPECT_NE(library.message().find("libbrivon-no-such-library.so.1"), std::string::npos)
      << library.message();
}

}  // namespace
}  // namespace brivon::platform
