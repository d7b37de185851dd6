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

}  // namespace brivon::cmd
