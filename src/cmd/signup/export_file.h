// The sign-up export file writer: where an export of `signups -o` may go,
// and writing it there whole or not at all.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "base/error.h"

namespace brivon::cmd {

// Refuses an output path that must not be written, before anything is
// fetched: a symbolic link fails with "拒绝写入符号链接: %s", anything else
// that is not a regular file (a FIFO, a device such as /dev/null or NUL, a
// folder) with "拒绝写入: %s 不是普通文件" (the path). A missing file or a
// regular one passes.
Status checkExportTarget(const std::string& path);

// Writes `content` whole or not at all (a temporary file renamed over the
// name) after checkExportTarget(). The export holds names, phone and ID-card
// numbers, so a new file is readable by the user only (0600); an existing
// file keeps its mode and, where the system lets it, its owner. Fails with
// the refusals above or "写入文件失败: %w".
Status writeExportFile(const std::string& path, std::string_view content);

// An export written piece by piece into a private temporary file beside
// its target (0600), then put at the target whole by commit(): the target
// keeps its mode as with writeExportFile(). Until then, and when anything
// fails, the target is left as it was and the temporary file is removed.
class ExportFile {
 public:
  ExportFile() = default;
  ~ExportFile();
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // checkExportTarget(), then the temporary file. Fails with the refusals
  // or "写入文件失败: %w".
  Status open(const std::string& target);

  // The temporary file, open for writing, and its name.
  std::FILE* file() const { return file_; }
  const std::string& path() const { return path_; }

  // Closes the temporary file and puts it at the target. Fails with
  // "写入文件失败: %w".
  Status commit();

 private:
  std::string target_;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool done_ = false;
};

// The folder part of `path` (up to its last separator), empty for a bare
// file name.
std::string folderOf(const std::string& path);

}  // namespace brivon::cmd
