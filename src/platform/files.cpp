#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brivon::platform {

namespace {

Error systemError(const std::string& op, const std::string& path, int err) {
  return Error{op + " " + path + ": " + std::strerror(err)};
}

#ifdef _WIN32
std::wstring wide(const std::string& s) {
  int len = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(len, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), len);
  return out;
}
#endif

}  // namespace

Result<std::string> readFile(const std::string& path) {
#ifndef _WIN32
  // A directory opens fine as a stream on POSIX but is no file to read.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return systemError("read", path, EISDIR);
#endif
#ifdef _WIN32
  std::ifstream in(wide(path).c_str(), std::ios::binary);
#else
  std::ifstream in(path, std::ios::binary);
#endif
  if (!in) return systemError("open", path, errno);
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return systemError("read", path, errno ? errno : EIO);
  return buf.str();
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
    if (_wmkdir(wide(partial).c_str()) != 0 && errno != EEXIST) {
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
  const DWORD attrs = GetFileAttributesW(wide(path).c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) return systemError("stat", path, ENOENT);
  if ((attrs & FILE_ATTRIBUTE_DIRECTORY) == 0) return systemError("mkdir", path, ENOTDIR);
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return systemError("stat", path, errno);
  if (!S_ISDIR(st.st_mode)) return systemError("mkdir", path, ENOTDIR);
#endif
  return Status::Ok();
}

Status writeFileAtomic(const std::string& path, std::string_view content, unsigned mode) {
  const std::string tmp = path + ".tmp";
#ifdef _WIN32
  (void)mode;
  {
    std::ofstream outf(wide(tmp).c_str(), std::ios::binary | std::ios::trunc);
    if (!outf) return systemError("open", tmp, errno);
    outf.write(content.data(), static_cast<std::streamsize>(content.size()));
    outf.flush();
    if (!outf) {
      outf.close();
      _wremove(wide(tmp).c_str());
      return systemError("write", tmp, errno ? errno : EIO);
    }
  }
  if (!MoveFileExW(wide(tmp).c_str(), wide(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    _wremove(wide(tmp).c_str());
    return Error{"rename " + tmp + " " + path + ": error " + std::to_string(GetLastError())};
  }
  return Status::Ok();
#else
  // O_EXCL|O_NOFOLLOW: a leftover or planted file at the temporary name is
  // removed first rather than written through.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(mode));
  if (fd < 0) return systemError("open", tmp, errno);
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return systemError("write", tmp, err);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return systemError("write", tmp, err);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return systemError("rename", path, err);
  }
  return Status::Ok();
#endif
}

Status removeFile(const std::string& path) {
#ifdef _WIN32
  if (_wremove(wide(path).c_str()) != 0) return systemError("remove", path, errno);
#else
  if (::unlink(path.c_str()) != 0) return systemError("remove", path, errno);
#endif
  return Status::Ok();
}

Result<std::FILE*> createFileNoFollow(const std::string& path, unsigned mode) {
#ifdef _WIN32
  (void)mode;
  std::FILE* f = _wfopen(wide(path).c_str(), L"w+b");
  if (f == nullptr) return systemError("open", path, errno);
  return f;
#else
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(mode));
  if (fd < 0) return systemError("open", path, errno);
  std::FILE* f = ::fdopen(fd, "w+b");
  if (f == nullptr) {
    int err = errno;
    ::close(fd);
    return systemError("open", path, err);
  }
  return f;
#endif
}

}  // namespace brivon::platform
