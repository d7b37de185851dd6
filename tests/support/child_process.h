// Runs a program to completion with given arguments, environment, working
// folder and standard input, collecting its standard output and error
// apart, through the platform's child processes (platform/process.h).
#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/process.h"

namespace brivon::testing {

using ChildResult = platform::ChildOutcome;

// `argv[0]` is the program's path. `env` holds NAME=value entries: the whole
// environment on POSIX; on Windows they are laid over the test's own
// environment, which a Windows program needs parts of (SystemRoot, ...).
// A child still running after `limit` is killed. A non-empty `stdoutFile`
// receives standard output instead of the pipe, so a test can hand the
// child a file that refuses writes (/dev/full). Throws when the program
// cannot be started.
inline ChildResult runChild(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env,
                            const std::filesystem::path& workingDir, const std::string& input,
                            std::chrono::seconds limit = std::chrono::seconds(60),
                            const std::filesystem::path& stdoutFile = {}) {
  platform::ChildOptions options;
  options.argv = argv;
  options.environment = env;
  options.workingDir = workingDir.string();
  options.input = options.output = options.errors = platform::ChildStream::Pipe;
  options.outputFile = stdoutFile.string();
  Result<platform::Child> child = platform::Child::start(options);
  if (!child.ok()) throw std::runtime_error(child.message());
  return child->communicate(input, limit);
}

}  // namespace brivon::testing
