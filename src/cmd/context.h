// What every command handler is given by its caller: the console, the
// stored state, the way to the service, the few OS facilities the commands
// use and the global flags of the run. main wires the real ones; tests wire
// fakes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "client/http.h"
#include "config/config.h"
#include "picture/terminal_drawing.h"
#include "platform/platform.h"
#include "prompt/prompt.h"

namespace brivon::cmd {

// Where a run reads and writes: the console and the four output streams.
// A command whose standard output is reserved for JSON runs with another
// set (withHumanLinesTo), swapped as one.
struct Streams {
  prompt::Console console;  // one reader of standard input for the whole run
  // Lines for people. main puts a text::DisplayStream in front of each, so
  // that what the service or a participant wrote is shown, never obeyed; a
  // value from outside placed inside a line goes through
  // text::displayValue as well, so that only the layout's own line breaks
  // survive.
  std::ostream& out;
  std::ostream& err;  // progress lines and notes that must not mix with results
  // The same two streams byte for byte: machine-readable output (--json, the
  // sign-up exports) and the layout's own carriage return of a progress line.
  std::ostream& rawOut;
  std::ostream& rawErr;
  // False while standard output is reserved for machine output (--json):
  // no picture is drawn on it then.
  bool picturesOnStdout = true;
};

// Everything else a run uses, the same whichever streams it writes to.
struct Facilities {
  config::Store& store;
  client::Transport& transport;  // service calls and the code image download

  std::function<void(std::chrono::milliseconds)> sleep = platform::sleepFor;
  std::function<platform::Date()> today = platform::localToday;
  std::function<std::int64_t()> nowMillis = [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
  std::function<platform::BrowserOpening(const std::string&)> openBrowser = platform::openBrowser;
  std::function<void(const std::string&)> openURL = platform::openURL;
  std::function<bool()> stderrIsTerminal = platform::stderrIsTerminal;
  // Whether standard output (rawOut) is a terminal: machine output shown there
  // keeps no orders to the terminal (base/display_text.h).
  std::function<bool()> stdoutIsTerminal = platform::stdoutIsTerminal;
  // The environment variables a run consults (BRIVON_SERVER, BRIVON_TOKEN):
  // nullopt for one that is not set.
  std::function<std::optional<std::string>(const char*)> environment = platform::getEnv;
  // The terminal standard output shows on, and how a picture other than a
  // code of square modules is drawn there (libchafa, opened at the first
  // picture).
  std::function<std::optional<platform::TerminalSize>()> terminalSize =
      platform::stdoutTerminalSize;
  picture::PictureDrawer drawPicture = picture::drawWithChafa;

  // The global flags in force for this run; the root fills them in from the
  // command line before any handler runs.
  std::string server{};
  std::string appid{};
  std::string show{"auto"};  // --show: auto, viewer, terminal or none (checked before any handler)
};

// Written `Context{{console, out, err, rawOut, rawErr}, {store, transport}}`;
// its members are read as ctx.out, ctx.store and so on.
struct Context : Streams, Facilities {};

}  // namespace brivon::cmd
