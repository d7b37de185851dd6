// Wires the real console, stored state and network into the command tree.
#include <exception>
#include <iostream>
#include <new>

#include "base/display_text.h"
#include "client/http.h"
#include "cmd/root.h"
#include "config/config.h"
#include "platform/platform.h"
#include "prompt/editing_line_reader.h"
#include "prompt/prompt.h"

namespace {

// A failure outside any command, reported the way the command tree reports
// one: the "Error:" line, then the message on its own.
int fail(const std::string& message) {
  const std::string shown = brivon::text::displayLines(message);
  std::cerr << "Error: " << shown << "\n" << shown << "\n";
  return 1;
}

int run(int argc, char** argv) {
  using namespace brivon;
  if (platform::startedFromDesktop()) {
    std::cerr
        << "This is a command line tool.\n\nYou need to open cmd.exe and run it from there.\n";
    platform::sleepFor(std::chrono::seconds(5));
    return 1;
  }
  std::vector<std::string> args = platform::initConsole(argc, argv);

  // Answers typed on a terminal can be edited; piped ones are read as they come.
  std::unique_ptr<prompt::LineReader> reader =
      prompt::chooseLineReader(platform::stdinIsTerminal(), platform::stdoutIsTerminal(), std::cin,
                               [] { return prompt::makeEditingLineReader(std::cin); });
  // Without a home folder the commands that need the store fail with the
  // reason; the others (help, version, completion) still work.
  Result<std::string> configDir = config::defaultConfigDir();
  config::Store store = configDir.ok() ? config::Store(std::move(*configDir))
                                       : config::Store(configDir.error());
  std::unique_ptr<client::Transport> transport = client::makeCurlTransport();
  // In front of whatever std::cout and std::cerr write to (on Windows the
  // console's own buffer), so the filter works the same everywhere.
  text::DisplayStream out(std::cout);
  text::DisplayStream err(std::cerr);
  cmd::Context ctx{{prompt::Console{*reader, out}, out, err, std::cout, std::cerr},
                   {store, *transport}};

  Status status = cmd::execute(args, ctx, err);
  out.finish();
  // Output that never arrived is no success (as with `brivon get 5 > /dev/full`).
  Status written = platform::finishStdout();
  if (!status.ok()) {
    err << status.message() << "\n";
    return 1;
  }
  if (!written.ok()) return fail(written.message());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Errors are values throughout; this is the last line of defence against
  // one that escaped (running out of memory above all), so that it still
  // ends as a reported failure with status 1 rather than an abort.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return fail("意外错误: 内存不足");
  } catch (const std::exception& e) {
    return fail(std::string("意外错误: ") + e.what());
  } catch (...) {
    return fail("意外错误");
  }
}
