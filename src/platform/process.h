// Child processes: the one way brivon and its tests start a program, with
// its arguments, environment, working folder and standard streams chosen by
// the caller (posix_spawn in process_posix.cpp, CreateProcessW in
// process_windows.cpp). brivon itself only starts viewers and forgets them
// (startDetached, platform.h); the tests run brivon and brivon-sandbox to
// completion or until stopped.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace brivon::platform {

// What one of a child's standard streams is joined to.
enum class ChildStream {
  Inherited,  // the same stream of this process
  Null,       // the null device (/dev/null, NUL)
  Pipe,       // a pipe whose other end this process holds (Child's methods)
};

// How to start a child.
struct ChildOptions {
  // The program and its arguments. argv[0] is a path to the program, or,
  // with `searchPath`, a name looked up in PATH as a shell would.
  std::vector<std::string> argv;
  bool searchPath = false;
  // NAME=value entries. nullopt: this process's environment. Otherwise on
  // POSIX the child's whole environment; on Windows they are laid over this
  // process's, of which a Windows program needs parts (SystemRoot, ...).
  std::optional<std::vector<std::string>> environment;
  // The child's working folder; empty: this process's.
  std::string workingDir;
  ChildStream input = ChildStream::Inherited;
  ChildStream output = ChildStream::Inherited;
  ChildStream errors = ChildStream::Inherited;
  // When not empty, standard output goes to this existing file, opened for
  // writing, instead of `output` (a test hands a child /dev/full this way).
  std::string outputFile;
};

// What a child wrote and how it ended.
struct ChildOutcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 if it was killed or did not exit
};

// A started child. Dropping it closes this process's ends of its pipes and
// neither waits for the child nor stops it.
class Child {
 public:
  // Starts the program without a shell, and does not wait for it. Fails
  // with "start <argv[0]>: <system message>" (on Windows "start <argv[0]>:
  // error <n>"), also for an empty argv.
  static Result<Child> start(const ChildOptions& options);

  Child(Child&&) noexcept;
  Child& operator=(Child&&) noexcept;
  ~Child();

  // Writes `input` to the child's standard input and closes it, while
  // collecting its output and errors apart until both end, then waits for
  // it; streams that are not piped are left alone (so with none piped this
  // only waits). A child still running after `limit` is killed (status -1).
  // On POSIX, SIGPIPE is ignored in this process from then on: a child that
  // stops reading its input must not end the caller.
  ChildOutcome communicate(const std::string& input, std::chrono::milliseconds limit);

  // For a child started with its output piped: the output up to the first
  // newline (not included) or its end, read a byte at a time so nothing
  // after the line is taken.
  std::string readOutputLine();

  // Closes this process's end of the output pipe: a child that writes more
  // then fails (or, on POSIX, gets SIGPIPE).
  void closeOutput();

  // Asks the child to end (SIGTERM; on Windows it is terminated) and waits
  // for it. Returns the exit status, -1 if it did not exit by itself.
  int terminate();

 private:
  struct State;
  explicit Child(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace brivon::platform
