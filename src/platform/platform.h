// Everything that asks the operating system for something goes through
// here, so the rest of the program is the same on Windows, Linux and macOS.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace brivon::platform {

// ---- environment and paths ------------------------------------------------

std::optional<std::string> getEnv(const char* name);

// The user's home folder: the variable (USERPROFILE on Windows, HOME
// elsewhere) when set and not empty, else systemHomeDir(). Never the working
// folder, where another user could have planted a login. Fails when neither
// gives one: on Windows "无法确定用户主目录: 未设置 USERPROFILE，且系统没有
// 报告当前用户的个人文件夹", elsewhere "无法确定用户主目录: 未设置 HOME，且系统
// 用户数据库中没有当前用户的主目录".
Result<std::string> homeDir();

// homeDir()'s choice with its sources given: `fromVariable` (the variable's
// value, nullopt when unset) when not empty, else what `fromSystem` answers
// when that is not empty, else the failure above.
Result<std::string> chooseHomeDir(const std::optional<std::string>& fromVariable,
                                  const std::function<std::optional<std::string>()>& fromSystem);

// The home folder the system keeps for this user, the environment aside:
// the password database's entry of the real user ID (getpwuid_r); on
// Windows the profile folder (SHGetKnownFolderPath(FOLDERID_Profile)).
// nullopt when there is none.
std::optional<std::string> systemHomeDir();

// The service address used when --server is not given: BRIVON_SERVER when
// set and not empty, else `builtIn`.
std::string defaultServer(std::string_view builtIn);

// The user's temporary directory: GetTempPath on Windows, $TMPDIR or /tmp
// elsewhere. Never ends in a separator (except a bare root).
std::string tempDir();

// Joins with the platform's separator ("\\" on Windows, "/" elsewhere).
std::string joinPath(std::string_view a, std::string_view b);

// ---- files ----------------------------------------------------------------

// Largest file readFile() reads unless told otherwise (the input files of
// `create --file` and the like).
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{64} << 20;

// The whole file, which must be a regular file of at most `maxBytes` bytes.
// It is opened without blocking (a FIFO cannot stall the program) and
// checked before anything is read. Fails with the system's message ("open
// <path>: No such file or directory", "read <path>: Is a directory"), or
// "read <path>: not a regular file", or "read <path>: larger than <n> bytes".
Result<std::string> readFile(const std::string& path, std::size_t maxBytes = kMaxInputFileBytes);

// Creates the directory and any missing parents with `mode`.
Status makeDirs(const std::string& path, unsigned mode);

// Writes `content` to a temporary file of its own beside `path` with
// `mode`, then renames it over `path`: readers see the old or the new file,
// never half, and of concurrent writers the last one wins. Temporary files
// left by a writer that died mid-save are removed on a later save.
// Every save either lands whole or fails.
Status writeFileAtomic(const std::string& path, std::string_view content, unsigned mode);

Status removeFile(const std::string& path);

// Whether writeFileAtomic(path, ...) could land, changing nothing that is
// there: `path`, when present, must not be a directory (nor, on Windows, a
// read-only file), and a new file must be creatable beside it (one is
// created and removed at once). Fails with "write <path>: Is a directory",
// "write <path>: Permission denied" or the system's other reason, always
// naming `path`.
Status checkReplaceable(const std::string& path);

// Creates or truncates `path` for writing with `mode` (minus umask). On
// POSIX a symbolic link at `path` is refused rather than followed, and an
// existing file is refused, untouched, unless it is a regular file owned by
// the effective user ("open <path>: 文件属于其他用户", "open <path>: not a
// regular file").
Result<std::FILE*> createFileNoFollow(const std::string& path, unsigned mode);

// True when `path` itself is a symbolic link (not followed). Always false
// on Windows, where writers replace links instead of following them.
bool isSymbolicLink(const std::string& path);

// ---- processes ------------------------------------------------------------

// Starts argv[0] (searched in PATH) with the given arguments, without a
// shell, and does not wait for it. False if it could not be started.
bool startDetached(const std::vector<std::string>& argv);

// Login's opener: rundll32 url.dll,FileProtocolHandler on Windows; elsewhere
// $BROWSER if set, else xdg-open (Linux) or open (macOS). False when the
// program could not be started.
bool openBrowser(const std::string& url);

// The viewer for a poster file or a code image address: on Windows
// cmd /c start "" "<target>" with the target escaped for cmd.exe; elsewhere
// as openBrowser(). Failures are ignored.
void openURL(const std::string& target);

// ---- shared libraries -----------------------------------------------------

// A shared library opened while the program runs. It is never closed: what
// was taken from it may be in use until the process ends.
struct Library {
  void* handle = nullptr;
};

// Opens the library `name` where the system's loader looks for it, keeping
// its symbols out of later lookups (dlopen with RTLD_LAZY | RTLD_LOCAL;
// LoadLibrary on Windows). Calls between it and its own libraries are bound
// on first use, as for a library linked in; librarySymbol() checks what the
// caller takes. Fails with the loader's message, which names the library
// ("libx.so.1: cannot open shared object file: No such file or directory";
// on Windows "<name>: error <n>").
Result<Library> openLibrary(const std::string& name);

// The address of `symbol` in `library`, or the loader's message naming the
// symbol ("libc.so.6: undefined symbol: curl_easy_init"; on Windows
// "<symbol>: error <n>").
Result<void*> librarySymbol(Library library, const char* symbol);

// ---- console --------------------------------------------------------------

// The process's arguments after the program name, as UTF-8 (read as UTF-16
// and converted on Windows). On Windows also switches the console to UTF-8
// and sets up standard output as setUpStandardOutput() describes.
std::vector<std::string> initConsole(int argc, char** argv);

// Flushes standard output (the C++ stream and the C stream beneath it) and
// reports whether everything written to it arrived: a full disk or a closed
// pipe fails with "写入标准输出失败: <system message>".
Status finishStdout();

// True on Windows when the program was started by double-click from the
// desktop shell (its parent is explorer.exe) rather than from a console.
bool startedFromDesktop();

// True when standard error is a terminal (so progress lines can be shown
// there without spoiling a log file or a pipe).
bool stderrIsTerminal();

// ---- time -----------------------------------------------------------------

struct Date {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

// Today's date in the local time zone.
Date localToday();

void sleepFor(std::chrono::milliseconds d);

}  // namespace brivon::platform
