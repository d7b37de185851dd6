// The file functions on POSIX systems (Linux, macOS, the BSDs).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_names.h"
#include "platform/files_internal.h"
#include "platform/platform.h"

namespace brivon::platform {

using detail::notRegular;
using detail::randomBits;
using detail::systemError;

namespace detail {

Status makeDir(const std::string& path, unsigned mode) {
  if (mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
    return systemError("mkdir", path, errno);
  }
  return Status::Ok();
}

Status checkIsDirectory(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return systemError("stat", path, errno);
  if (!S_ISDIR(st.st_mode)) return systemError("mkdir", path, ENOTDIR);
  return Status::Ok();
}

}  // namespace detail

Result<std::string> readFile(const std::string& path, std::size_t maxBytes) {
  const Error tooLarge{"read " + path + ": larger than " + std::to_string(maxBytes) + " bytes"};
  std::string out;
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
}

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
    tmp = temporaryNameFor(path, processId(), randomBits());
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

Status writeFileAtomic(const std::string& path, std::string_view content, unsigned mode) {
  removeStaleTemporaries(path);
  auto tmp = writeTemporary(path, content, mode, nullptr);
  if (!tmp.ok()) return tmp.error();
  return renameOver(*tmp, path);
}

PathKind pathKind(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return PathKind::Missing;
  if (S_ISLNK(st.st_mode)) return PathKind::SymbolicLink;
  return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

Status replaceRegularFile(const std::string& path, std::string_view content, unsigned newMode) {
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
}

Status replaceRegularFileWith(const std::string& tmp, const std::string& path) {
  const auto fail = [&](Error e) {
    ::unlink(tmp.c_str());
    return e;
  };
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return fail(notRegular(path));
  const int fd = ::open(tmp.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail(systemError("open", tmp, errno));
  if (exists) {
    if (Status s = takeOverOwnerAndMode(fd, tmp, old); !s.ok()) {
      ::close(fd);
      return fail(s.error());
    }
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(systemError("write", tmp, err));
  }
  ::close(fd);
  // Whatever took the name meanwhile must not be replaced either.
  struct stat now {};
  if (::lstat(path.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
    return fail(notRegular(path));
  }
  return renameOver(tmp, path);
}

Status removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return systemError("remove", path, errno);
  return Status::Ok();
}

Status checkReplaceable(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    return systemError("write", path, EISDIR);
  }
  // The probe is named like a save's own temporary file, so that one left
  // behind by a crash here is cleared by a later save.
  const std::string probe = temporaryNameFor(path, processId(), randomBits());
  const int fd =
      ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return systemError("write", path, errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return Status::Ok();
}

Result<CreatedFile> createUniqueFile(const std::string& dir, std::string_view stem,
                                     std::string_view extension, unsigned mode) {
  std::string path;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    path = joinPath(dir, uniqueNameFor(stem, extension, processId(), randomBits()));
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                static_cast<mode_t>(mode));
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return systemError("open", path, errno);
  std::FILE* f = ::fdopen(fd, "w+b");
  if (f == nullptr) {
    const int err = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return systemError("open", path, err);
  }
  return CreatedFile{f, path};
}

Status renameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return systemError("rename", to, errno);
  return Status::Ok();
}

}  // namespace brivon::platform
