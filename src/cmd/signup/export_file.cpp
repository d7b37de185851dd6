#include "cmd/signup/export_file.h"

#include "platform/platform.h"

namespace brivon::cmd {
namespace {

// Readable by the user only: the records name people and their numbers.
constexpr unsigned kNewExportMode = 0600;

}  // namespace

Status checkExportTarget(const std::string& path) {
  switch (platform::pathKind(path)) {
    case platform::PathKind::Missing:
    case platform::PathKind::Regular:
      return Status::Ok();
    case platform::PathKind::SymbolicLink:
      // The rename would replace the link rather than follow it; refusing
      // says plainly that the name was not what the user thought it was.
      return Error{"拒绝写入符号链接: " + path};
    case platform::PathKind::Other:
      break;
  }
  return Error{"拒绝写入: " + path + " 不是普通文件"};
}

Status writeExportFile(const std::string& path, std::string_view content) {
  if (Status s = checkExportTarget(path); !s.ok()) return s;
  if (Status s = platform::replaceRegularFile(path, content, kNewExportMode); !s.ok()) {
    return wrap("写入文件失败: ", s.error());
  }
  return Status::Ok();
}

std::string folderOf(const std::string& path) {
  // The last "/" or the system's own separator (which joinPath() puts
  // between parts).
  const char separator = platform::joinPath("a", "b")[1];
  const std::size_t at = path.find_last_of(std::string("/") + separator);
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

ExportFile::~ExportFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!path_.empty() && !done_) (void)platform::removeFile(path_);
}

Status ExportFile::open(const std::string& target) {
  if (Status s = checkExportTarget(target); !s.ok()) return s;
  const std::string dir = folderOf(target);
  Result<platform::CreatedFile> made =
      platform::createUniqueFile(dir, target.substr(dir.size()) + ".tmp", "", kNewExportMode);
  if (!made.ok()) return wrap("写入文件失败: ", made.error());
  target_ = target;
  path_ = made->path;
  file_ = made->file;
  return Status::Ok();
}

Status ExportFile::commit() {
  const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) return Error{"写入文件失败: write " + path_};
  done_ = true;  // replaceRegularFileWith removes it on failure
  if (Status s = platform::replaceRegularFileWith(path_, target_); !s.ok()) {
    return wrap("写入文件失败: ", s.error());
  }
  return Status::Ok();
}

}  // namespace brivon::cmd
