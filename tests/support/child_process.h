// Runs a program to completion with given arguments, environment, working
// folder and standard input, collecting its standard output and error
// apart: POSIX with posix_spawn and poll, Windows with CreateProcess and a
// thread per pipe.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace brivon::testing {

struct ChildResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status; -1 if killed or not exited
};

// `argv[0]` is the program's path. `env` holds NAME=value entries: the whole
// environment on POSIX; on Windows they are laid over the test's own
// environment, which a Windows program needs parts of (SystemRoot, ...).
// A child still running after `limit` is killed. A non-empty `stdoutFile`
// (POSIX only) receives standard output instead of the pipe, so a test can
// hand the child a file that refuses writes (/dev/full).
ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::filesystem::path& workingDir, const std::string& input,
                     std::chrono::seconds limit = std::chrono::seconds(60),
                     const std::filesystem::path& stdoutFile = {});

}  // namespace brivon::testing
