#include "platform/platform.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace brivon::platform
