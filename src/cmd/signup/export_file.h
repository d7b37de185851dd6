// The sign-up export file writer: where an export of `signups -o` may go,
// and writing it there whole or not at all.
#pragma once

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

}  // namespace brivon::cmd
