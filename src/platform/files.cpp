#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/file_names.h"
#include "platform/platform.h"
#include "platform/utf16.h"

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#endif

namespace brivon::platform {

namespace {

Error systemError(const std::string& op, const std::string& path, int err) {
  return Error{op + " " + path + ": " + std::strerror(err)};
}

Error notRegular(const std::string& path) {
  return Error{"replace " + path + ": not a regular file"};
}

// The random part of a temporary or fresh file's name.
std::uint64_t randomBits() {
  static std::random_device seed;
  std::uniform_int_distribution<std::uint64_t> any;
  return any(seed);
}

unsigned long processID() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

}  // namespace

Result<std::string> readFile(const std::string& path, std::size_t maxBytes) {
  const Error tooLarge{"read " + path + ": larger than " + std::to_string(maxBytes) + " bytes"};
  std::string out;
#ifdef _WIN32
  struct _stat64 st {};
  if (_wstat64(detail::wide(path).c_str(), &st) != 0) return systemError("open", path, errno);
  if ((st.st_mode & _S_IFMT) == _S_IFDIR) return systemError("read", path, EISDIR);
  if ((st.st_mode & _S_IFMT) != _S_IFREG) return Error{"read " + path + ": not a regular file"};
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge;
  std::ifstream in(detail::wide(path).c_str(), std::ios::binary);
  if (!in) return systemError("open", path, errno);
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    out.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (out.size() > maxBytes) return tooLarge;
  }
  if (in.bad()) return systemError("read", path, errno ? errno : EIO);
  return out;
#else
  // O_NONBLOCK: opening a FIFO must not wait for a writer. The checks are
  // made on what was opened, so a file swapped in between cannot slip by.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return systemError("open", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return systemError("read", path, err);
  }
  Status refused = Status::Ok();
  if (S_ISDIR(st.st_mode)) {
    refused = systemError("read", path, EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    refused = Error{"read " + path + ": not a regular file"};
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    refused = tooLarge;
  }
  if (!refused.ok()) {
    ::close(fd);
    return refused.error();
  }
  // The size may change while we read; the cap holds regardless.
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return systemError("read", path, err);
    }
    out.append(chunk, static_cast<std::size_t>(n));
    if (out.size() > maxBytes) {
      ::close(fd);
      return tooLarge;
    }
  }
  ::close(fd);
  return out;
#endif
}

Status makeDirs(const std::string& path, unsigned mode) {
  if (path.empty()) return Status::Ok();
  std::string partial;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
    partial = path.substr(0, i);
    if (partial.empty() || (partial.size() == 2 && partial[1] == ':')) continue;
#ifdef _WIN32
    (void)mode;
    if (_wmkdir(detail::wide(partial).c_str()) != 0 && errno != EEXIST) {
      return systemError("mkdir", partial, errno);
    }
#else
    if (mkdir(partial.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
      return systemError("mkdir", partial, errno);
    }
#endif
  }
  // mkdir's EEXIST is also what a plain file at the path gives.
#ifdef _WIN32
  const DWORD attrs = GetFileAttributesW(detail::wide(path).c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) return systemError("stat", path, ENOENT);
  if ((attrs & FILE_ATTRIBUTE_DIRECTORY) == 0) return systemError("mkdir", path, ENOTDIR);
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return systemError("stat", path, errno);
  if (!S_ISDIR(st.st_mode)) return systemError("mkdir", path, ENOTDIR);
#endif
  return Status::Ok();
}


#ifndef _WIN32
namespace {

// Removes temporary files of earlier saves of `path` whose writer is gone
// (killed mid-save): those of a process that no longer exists, or any left
// untouched for an hour. Only names of the exact form the writer makes are
// looked at, so a user's "report.csv.tmp-keep" stays. A live writer's file
// is never taken; if one were (a writer stopped for over an hour), its
// rename fails and it reports so.
void removeStaleTemporaries(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    const std::optional<unsigned long> pid = temporaryNameWriter(name, fileName);
    if (!pid) continue;
    const std::string full = slash == std::string::npos ? name : dir + name;
    const bool writerGone = *pid > 0 && ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      continue;
    }
    if (writerGone || now - st.st_mtime > 3600) ::unlink(full.c_str());
  }
  ::closedir(d);
}

// Gives the new file `fd` the owner, group and permission bits of `old`.
// Only root may give a file away, and only to a group of one's own may a
// user change it: what the system refuses is left as it is.
Status takeOverOwnerAndMode(int fd, const std::string& tmp, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) return systemError("chown", tmp, errno);
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) {
      return systemError("chown", tmp, errno);
    }
  }
  // After the owner: a change of owner may clear mode bits.
  if (::fchmod(fd, old.st_mode & 0777) != 0) return systemError("chmod", tmp, errno);
  return Status::Ok();
}

// Writes `content` to a new temporary file beside `path` (created with
// `mode`, or given the owner and mode of `keep`) and returns its name.
// Nothing is left behind on failure.
Result<std::string> writeTemporary(const std::string& path, std::string_view content, unsigned mode,
                                   const struct stat* keep) {
  // Every writer has its own temporary file, created new (O_EXCL) and never
  // through a link, so concurrent saves cannot publish each other's
  // half-written content; each rename is atomic and the last one wins.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    tmp = temporaryNameFor(path, processID(), randomBits());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                static_cast<mode_t>(keep != nullptr ? 0600 : mode));
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return systemError("open", tmp, errno);
  const auto fail = [&](Error e) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return e;
  };
  if (keep != nullptr) {
    if (Status s = takeOverOwnerAndMode(fd, tmp, *keep); !s.ok()) return fail(s.error());
  }
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(systemError("write", tmp, errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(systemError("write", tmp, errno));
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return systemError("write", tmp, err);
  }
  return tmp;
}

Status renameOver(const std::string& tmp, const std::string& path) {
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return systemError("rename", path, err);
  }
  return Status::Ok();
}

}  // namespace
#endif

Status writeFileAtomic(const std::string& path, std::string_view content, unsigned mode) {
#ifdef _WIN32
  (void)mode;
  const std::string tmp = temporaryNameFor(path, processID(), randomBits());
  {
    std::ofstream outf(detail::wide(tmp).c_str(), std::ios::binary | std::ios::trunc);
    if (!outf) return systemError("open", tmp, errno);
    outf.write(content.data(), static_cast<std::streamsize>(content.size()));
    outf.flush();
    if (!outf) {
      outf.close();
      _wremove(detail::wide(tmp).c_str());
      return systemError("write", tmp, errno ? errno : EIO);
    }
  }
  if (!MoveFileExW(detail::wide(tmp).c_str(), detail::wide(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    _wremove(detail::wide(tmp).c_str());
    return Error{"rename " + tmp + " " + path + ": error " + std::to_string(GetLastError())};
  }
  return Status::Ok();
#else
  removeStaleTemporaries(path);
  auto tmp = writeTemporary(path, content, mode, nullptr);
  if (!tmp.ok()) return tmp.error();
  return renameOver(*tmp, path);
#endif
}

PathKind pathKind(const std::string& path) {
#ifdef _WIN32
  if (isWindowsDeviceName(path)) return PathKind::Other;
  const std::wstring name = detail::wide(path);
  const DWORD attrs = GetFileAttributesW(name.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  if ((attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Other;
  // A name Windows knows as a pipe or device reports as such once opened;
  // opening for no access at all reads and locks nothing.
  HANDLE h = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return PathKind::Regular;  // the write reports why
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  return type == FILE_TYPE_DISK ? PathKind::Regular : PathKind::Other;
#else
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return PathKind::Missing;
  if (S_ISLNK(st.st_mode)) return PathKind::SymbolicLink;
  return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
#endif
}

Status replaceRegularFile(const std::string& path, std::string_view content, unsigned newMode) {
#ifdef _WIN32
  if (pathKind(path) == PathKind::Other) return notRegular(path);
  return writeFileAtomic(path, content, newMode);
#else
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return notRegular(path);
  removeStaleTemporaries(path);
  auto tmp = writeTemporary(path, content, newMode, exists ? &old : nullptr);
  if (!tmp.ok()) return tmp.error();
  // Whatever took the name meanwhile must not be replaced either.
  struct stat now {};
  if (::lstat(path.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
    ::unlink(tmp->c_str());
    return notRegular(path);
  }
  return renameOver(*tmp, path);
#endif
}

Status removeFile(const std::string& path) {
#ifdef _WIN32
  if (_wremove(detail::wide(path).c_str()) != 0) return systemError("remove", path, errno);
#else
  if (::unlink(path.c_str()) != 0) return systemError("remove", path, errno);
#endif
  return Status::Ok();
}

Status checkReplaceable(const std::string& path) {
  // The probe is named like a save's own temporary file, so that one left
  // behind by a crash here is cleared by a later save.
#ifdef _WIN32
  const DWORD attrs = GetFileAttributesW(detail::wide(path).c_str());
  if (attrs != INVALID_FILE_ATTRIBUTES) {
    if ((attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) return systemError("write", path, EISDIR);
    if ((attrs & FILE_ATTRIBUTE_READONLY) != 0) return systemError("write", path, EACCES);
  }
  const std::string probe = temporaryNameFor(path, processID(), randomBits());
  const HANDLE h = CreateFileW(detail::wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    const int err = code == ERROR_ACCESS_DENIED ? EACCES : code == ERROR_PATH_NOT_FOUND ? ENOENT : 0;
    if (err != 0) return systemError("write", path, err);
    return Error{"write " + path + ": error " + std::to_string(code)};
  }
  CloseHandle(h);
  return Status::Ok();
#else
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    return systemError("write", path, EISDIR);
  }
  const std::string probe = temporaryNameFor(path, processID(), randomBits());
  const int fd =
      ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return systemError("write", path, errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return Status::Ok();
#endif
}

Result<CreatedFile> createUniqueFile(const std::string& dir, std::string_view stem,
                                     std::string_view extension, unsigned mode) {
  std::string path;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    path = joinPath(dir, uniqueNameFor(stem, extension, processID(), randomBits()));
#ifdef _WIN32
    (void)mode;
    fd = _wopen(detail::wide(path).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
#else
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                static_cast<mode_t>(mode));
#endif
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return systemError("open", path, errno);
#ifdef _WIN32
  std::FILE* f = _fdopen(fd, "w+b");
#else
  std::FILE* f = ::fdopen(fd, "w+b");
#endif
  if (f == nullptr) {
    const int err = errno;
#ifdef _WIN32
    _close(fd);
    _wremove(detail::wide(path).c_str());
#else
    ::close(fd);
    ::unlink(path.c_str());
#endif
    return systemError("open", path, err);
  }
  return CreatedFile{f, path};
}

Status renameFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (!MoveFileExW(detail::wide(from).c_str(), detail::wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING)) {
    return Error{"rename " + to + ": error " + std::to_string(GetLastError())};
  }
#else
  if (::rename(from.c_str(), to.c_str()) != 0) return systemError("rename", to, errno);
#endif
  return Status::Ok();
}

}  // namespace brivon::platform
