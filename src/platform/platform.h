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

// ---- the system -----------------------------------------------------------

// The build says which system it is for (CMakeLists.txt sets the four
// BRIVON_* definitions of brivon_platform), so no #if is needed here.

// True when built for Windows: lets code that compiles everywhere take the
// other road there (a test that cannot run, say) without an #if of its own.
inline constexpr bool kWindows = BRIVON_WINDOWS;

// True when built for macOS, whose sessions show windows without DISPLAY.
inline constexpr bool kMacOS = BRIVON_MACOS;

// The file name under which the system's loader finds libcurl's shared
// library (ABI 4): libcurl.so.4, libcurl.4.dylib on macOS, libcurl-x64.dll
// on Windows.
inline constexpr const char* kCurlLibraryFile = BRIVON_CURL_LIBRARY_FILE;

// A library that every process of the system has loaded and that is not
// libcurl: kernel32.dll, libSystem.B.dylib on macOS, libc.so.6 elsewhere.
inline constexpr const char* kSystemLibraryFile = BRIVON_SYSTEM_LIBRARY_FILE;

// ---- environment and paths ------------------------------------------------

std::optional<std::string> getEnv(const char* name);

// Sets the variable in this process's environment (the wide one on
// Windows, which getEnv reads), or removes it when `value` is nullopt; an
// empty value keeps it, empty.
void setEnv(const char* name, const std::optional<std::string>& value);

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
// left by a writer that died mid-save are removed on a later save: only
// names of the exact form the writer makes ("<file>.tmp-<pid>-<16 hex
// digits>", file_names.h) and only regular files of the effective user.
// Every save either lands whole or fails.
Status writeFileAtomic(const std::string& path, std::string_view content, unsigned mode);

// What is at a path. The last part is not followed: a link there is a
// SymbolicLink whatever it points at. Missing also covers a path that
// cannot be examined (its folder unreadable, say); a write to it then
// reports the system's reason. On Windows, where writers replace a link
// instead of following it, a link counts as what it points at, and a device
// name (NUL, CON, COM1, "\\.\pipe\x", file_names.h) is Other.
enum class PathKind { Missing, Regular, SymbolicLink, Other };
PathKind pathKind(const std::string& path);

// Saves a file the user named, such as an export, as writeFileAtomic()
// does, but replaces nothing except a regular file: a link, FIFO, device,
// socket or folder at `path` is left untouched and the save fails with
// "replace <path>: not a regular file" (checked before writing and again
// just before the rename). An existing file keeps its permission bits and,
// where the process may set them, its owner and group (a file of another
// user becomes the caller's when the system refuses the change); a new one
// is created with `newMode` minus the umask. Mode bits do not apply on
// Windows.
Status replaceRegularFile(const std::string& path, std::string_view content, unsigned newMode);

Status removeFile(const std::string& path);

// Puts the finished file `tmp` (made by createUniqueFile() in the folder of
// `path`, and closed) at `path` under replaceRegularFile()'s rules: only a
// missing or regular file is replaced, an existing one's permission bits
// and owner pass to the new content, a new one keeps `tmp`'s mode. `tmp` is
// gone afterwards, whether or not it took the name.
Status replaceRegularFileWith(const std::string& tmp, const std::string& path);

// Whether writeFileAtomic(path, ...) could land, changing nothing that is
// there: `path`, when present, must not be a directory (nor, on Windows, a
// read-only file), and a new file must be creatable beside it (one is
// created and removed at once). Fails with "write <path>: Is a directory",
// "write <path>: Permission denied" or the system's other reason, always
// naming `path`.
Status checkReplaceable(const std::string& path);

// A file created by createUniqueFile(): open for reading and writing, and
// its path. The caller closes `file`.
struct CreatedFile {
  std::FILE* file = nullptr;
  std::string path;
};

// Creates a new file in `dir` named "<stem>-<pid>-<16 random hex
// digits><extension>" (file_names.h), exclusively: an existing name, a
// planted link or a hard link is never opened, another random name is
// tried instead. The mode is `mode` minus the umask. Fails with the
// system's message ("open <path>: No such file or directory").
Result<CreatedFile> createUniqueFile(const std::string& dir, std::string_view stem,
                                     std::string_view extension, unsigned mode);

// Renames `from` to `to`, replacing the name `to` and never writing through
// it: a link or hard link there is replaced, what it points at stays as it
// was. Fails with "rename <to>: <system message>" (on Windows "rename <to>:
// error <n>"), for example for a file of another user in a folder with the
// sticky bit, or a folder at `to`.
Status renameFile(const std::string& from, const std::string& to);

// ---- processes ------------------------------------------------------------

// This process's ID as the system gives it (getpid, GetCurrentProcessId).
unsigned long processId();

// Starting a child of one's own, with pipes and a time limit: process.h.

// Starts argv[0] (searched in PATH) with the given arguments, without a
// shell, and does not wait for it. False if it could not be started.
bool startDetached(const std::vector<std::string>& argv);

// How handing an address to a browser went.
enum class BrowserOpening {
  Started,             // a program was started with it (and is not waited for)
  NotStarted,          // no program could be started
  NoGraphicalSession,  // nothing tried: no $BROWSER and no display to show a page on
};

// The commands $BROWSER names, as argument vectors to try in order. The
// value is a colon-separated list of entries; an entry is split on spaces
// into a program and its arguments (no shell, no quoting). In each word
// "%s" stands for `url` and "%%" for a single "%"; an entry without "%s"
// gets `url` as its last argument. Empty and blank entries are skipped.
// "w3m:firefox --new-tab %s" gives {{"w3m", url}, {"firefox", "--new-tab", url}}.
std::vector<std::vector<std::string>> browserCommands(std::string_view browser,
                                                      const std::string& url);

// False only where there is plainly no screen for a browser: Linux and the
// BSDs with neither DISPLAY nor WAYLAND_DISPLAY set (an SSH login, a text
// console). Always true on Windows and macOS.
bool hasGraphicalSession();

// Login's opener. On Windows: rundll32 url.dll,FileProtocolHandler <url>.
// Elsewhere, when $BROWSER is set and not empty, its commands are tried in
// order (browserCommands) until one starts, whether or not there is a
// display; otherwise xdg-open (open on macOS), unless hasGraphicalSession()
// is false. Started means the program was spawned; on POSIX a program that
// cannot be found or executed counts as not started.
BrowserOpening openBrowser(const std::string& url);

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

// Takes the function `symbol` from `library` into `slot`, whose type F the
// caller names from the library's own declaration (decltype(&function)), so
// a slot cannot be filled from a function of another signature. Fails as
// librarySymbol() does, leaving `slot` alone.
template <typename F>
Status takeFunction(Library library, const char* symbol, F& slot) {
  Result<void*> address = librarySymbol(library, symbol);
  if (!address.ok()) return address.error();
  slot = reinterpret_cast<F>(*address);
  return Status::Ok();
}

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

// True when standard input, or standard output, is a terminal (a console
// on Windows); the dialogues edit answers only when both are.
bool stdinIsTerminal();
bool stdoutIsTerminal();

// The size of the terminal standard output shows on: columns and rows of
// character cells and, where the terminal says (0 otherwise), the window's
// size in pixels. nullopt when standard output is not a terminal or the
// size is unknown.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};
std::optional<TerminalSize> stdoutTerminalSize();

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
