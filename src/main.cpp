// Wires the real console, stored state and network into the command tree.
#include <iostream>

#include "client/http.h"
#include "cmd/root.h"
#include "config/config.h"
#include "platform/platform.h"
#include "prompt/prompt.h"

int main(int argc, char** argv) {
  using namespace brivon;
  if (platform::startedFromDesktop()) {
    std::cerr
        << "This is a command line tool.\n\nYou need to open cmd.exe and run it from there.\n";
    platform::sleepFor(std::chrono::seconds(5));
    return 1;
  }
  std::vector<std::string> args = platform::initConsole(argc, argv);

  prompt::LineReader reader(std::cin);
  config::Store store(config::defaultConfigDir());
  std::unique_ptr<client::Transport> transport = client::makeCurlTransport();
  cmd::Context ctx{prompt::Console{reader, std::cout}, std::cout, store, *transport};

  Status status = cmd::execute(args, ctx, std::cerr);
  std::cout.flush();
  if (!status.ok()) {
    std::cerr << status.message() << "\n";
    return 1;
  }
  return 0;
}
