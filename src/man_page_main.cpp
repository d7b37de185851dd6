// brivon-manpage OUTPUT: writes brivon's manual page (man(7) troff) to
// OUTPUT. The build runs it after every change to the command table, so the
// page in the build tree always describes the brivon built beside it.
#include <iostream>
#include <sstream>

#include "cmd/root.h"
#include "platform/platform.h"

namespace {

// The commands are only described, never run: nothing may be sent.
class NoTransport : public brivon::client::Transport {
 public:
  brivon::client::HttpResult send(const brivon::client::HttpRequest&,
                                  const brivon::client::HttpLimits&) override {
    return brivon::client::HttpError{brivon::client::HttpFailure::Transport,
                                     "brivon-manpage sends nothing"};
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace brivon;
  if (argc != 2) {
    std::cerr << "usage: brivon-manpage OUTPUT\n";
    return 2;
  }
  std::istringstream noInput;
  prompt::StreamLineReader reader(noInput);
  config::Store store("");
  NoTransport transport;
  cmd::Context ctx{{prompt::Console{reader, std::cout}, std::cout, std::cerr, std::cout, std::cerr},
                   {store, transport}};
  if (Status written = platform::writeFileAtomic(argv[1], cmd::manualPage(ctx), 0644); !written) {
    std::cerr << "brivon-manpage: " << written.message() << "\n";
    return 1;
  }
  return 0;
}
