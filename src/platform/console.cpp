// The console functions that are the same on every system; the rest is in
// console_posix.cpp and console_windows.cpp.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

#include "platform/platform.h"

namespace brivon::platform {

Status finishStdout() {
  errno = 0;
  std::cout.flush();
  const bool streamOk = static_cast<bool>(std::cout);
  int err = errno;
  if (std::fflush(stdout) != 0 && err == 0) err = errno;
  if (streamOk && !std::ferror(stdout)) return Status::Ok();
  return Error{std::string("写入标准输出失败: ") + std::strerror(err != 0 ? err : EIO)};
}

void sleepFor(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

}  // namespace brivon::platform
