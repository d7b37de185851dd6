// The file functions on Windows: wide-character calls on names converted
// from UTF-8; mode bits do not apply.
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/file_names.h"
#include "platform/files_internal.h"
#include "platform/platform.h"
#include "platform/utf16.h"

namespace brivon::platform {

using detail::notRegular;
using detail::randomBits;
using detail::systemError;

namespace detail {

// An existing name counts as success even when it belongs to a file, since EEXIST does not tell
// the two apart; checkIsDirectory() does.
Status makeDir(const std::string& path, unsigned mode) {
  (void)mode;
  if (_wmkdir(wide(path).c_str()) != 0 && errno != EEXIST) {
    return systemError("mkdir", path, errno);
  }
  return Status::Ok();
}

Status checkIsDirectory(const std::string& path) {
  const DWORD attrs = GetFileAttributesW(wide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so this test must precede the directory bit's, or a
  // missing path would pass as a directory.
  if (attrs == INVALID_FILE_ATTRIBUTES) return systemError("stat", path, ENOENT);
  if ((attrs & FILE_ATTRIBUTE_DIRECTORY) == 0) return systemError("mkdir", path, ENOTDIR);
  return Status::Ok();
}

}  // namespace detail

Result<std::string> readFile(const std::string& path, std::size_t maxBytes) {
  // Built up front because two places return it: the size check before opening and the one inside
  // the read loop.
  const Error tooLarge{"read " + path + ": larger than " + std::to_string(maxBytes) + " bytes"};
  std::string out;
  struct _stat64 st {};
  if (_wstat64(detail::wide(path).c_str(), &st) != 0) return systemError("open", path, errno);
  if ((st.st_mode & _S_IFMT) == _S_IFDIR) return systemError("read", path, EISDIR);
  if ((st.st_mode & _S_IFMT) != _S_IFREG) return Error{"read " + path + ": not a regular file"};
  // Refuses an oversized file before opening it; a file of exactly `maxBytes` passes.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge;
  std::ifstream in(detail::wide(path).c_str(), std::ios::binary);
  if (!in) return systemError("open", path, errno);
  char chunk[65536];
  // A short last read sets the stream's fail state but still delivers bytes, which gcount()
  // reveals. With 70000 bytes the first pass takes 65536, the second fails yet appends 4464, and
  // the third gets 0 and ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    out.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Checked again while reading, since the file may have grown after _wstat64 measured it.
    if (out.size() > maxBytes) return tooLarge;
  }
  if (in.bad()) return systemError("read", path, errno ? errno : EIO);
  return out;
}

// The inner block ends the stream's life before the move, because Windows does not rename a file
// that this stream still holds open.
Status writeFileAtomic(const std::string& path, std::string_view content, unsigned mode) {
  (void)mode;
  const std::string tmp = temporaryNameFor(path, processId(), randomBits());
  {
    std::ofstream outf(detail::wide(tmp).c_str(), std::ios::binary | std::ios::trunc);
    if (!outf) return systemError("open", tmp, errno);
    outf.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the stream's state before the
    // old file is replaced.
    outf.flush();
    if (!outf) {
      // Closed first, as an open file cannot be removed here.
      outf.close();
      _wremove(detail::wide(tmp).c_str());
      return systemError("write", tmp, errno ? errno : EIO);
    }
  }
  // Write-through makes the call return only once the move has reached the disk.
  if (!MoveFileExW(detail::wide(tmp).c_str(), detail::wide(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    _wremove(detail::wide(tmp).c_str());
    return Error{"rename " + tmp + " " + path + ": error " + std::to_string(GetLastError())};
  }
  return Status::Ok();
}

PathKind pathKind(const std::string& path) {
  // Decided from the name alone, before any call that could touch the device.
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
  // A pipe or console can pass the attribute checks above; only its handle's type sets it apart
  // from a disk file.
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  return type == FILE_TYPE_DISK ? PathKind::Regular : PathKind::Other;
}

Status replaceRegularFile(const std::string& path, std::string_view content, unsigned newMode) {
  // Missing and Regular both go on to the write; pathKind() here never answers SymbolicLink.
  if (pathKind(path) == PathKind::Other) return notRegular(path);
  return writeFileAtomic(path, content, newMode);
}

Status replaceRegularFileWith(const std::string& tmp, const std::string& path) {
  Status s = pathKind(path) == PathKind::Other ? Status(notRegular(path)) : renameFile(tmp, path);
  // One cleanup serves both the refusal and a failed rename; after success the name `tmp` no
  // longer exists.
  if (!s.ok()) _wremove(detail::wide(tmp).c_str());
  return s;
}

Status removeFile(const std::string& path) {
  if (_wremove(detail::wide(path).c_str()) != 0) return systemError("remove", path, errno);
  return Status::Ok();
}

Status checkReplaceable(const std::string& path) {
  const DWORD attrs = GetFileAttributesW(detail::wide(path).c_str());
  // A path without attributes is no failure yet: the probe below finds out whether a file can be
  // created there.
  if (attrs != INVALID_FILE_ATTRIBUTES) {
    if ((attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) return systemError("write", path, EISDIR);
    // The probe would miss this, since a folder can accept new files while the read-only target
    // still refuses replacement.
    if ((attrs & FILE_ATTRIBUTE_READONLY) != 0) return systemError("write", path, EACCES);
  }
  // The probe is named like a save's own temporary file, so that one left
  // behind by a crash here is cleared by a later save.
  const std::string probe = temporaryNameFor(path, processId(), randomBits());
  const HANDLE h = CreateFileW(detail::wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // 0 marks a code without an errno counterpart, which is then reported by number.
    const int err = code == ERROR_ACCESS_DENIED ? EACCES : code == ERROR_PATH_NOT_FOUND ? ENOENT : 0;
    if (err != 0) return systemError("write", path, err);
    return Error{"write " + path + ": error " + std::to_string(code)};
  }
  // Closing the handle also deletes the probe, through FILE_FLAG_DELETE_ON_CLOSE.
  CloseHandle(h);
  return Status::Ok();
}

Result<CreatedFile> createUniqueFile(const std::string& dir, std::string_view stem,
                                     std::string_view extension, unsigned mode) {
  (void)mode;
  std::string path;
  int fd = -1;
  // Only a taken name earns another try, up to 16 in all; any other failure leaves at once with
  // errno intact for the message.
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    path = joinPath(dir, uniqueNameFor(stem, extension, processId(), randomBits()));
    fd = _wopen(detail::wide(path).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return systemError("open", path, errno);
  // On success the stream owns `fd`, so closing the stream closes both.
  std::FILE* f = _fdopen(fd, "w+b");
  if (f == nullptr) {
    // Saved first because the cleanup calls may overwrite errno.
    const int err = errno;
    _close(fd);
    _wremove(detail::wide(path).c_str());
    return systemError("open", path, err);
  }
  return CreatedFile{f, path};
}

// Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of becoming a copy.
Status renameFile(const std::string& from, const std::string& to) {
  if (!MoveFileExW(detail::wide(from).c_str(), detail::wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING)) {
    return Error{"rename " + to + ": error " + std::to_string(GetLastError())};
  }
  return Status::Ok();
}

}  // namespace brivon::platform
