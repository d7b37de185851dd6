// The process functions that are the same on every system; the rest is in
// process_posix.cpp and process_windows.cpp.
#include "platform/platform.h"

namespace brivon::platform {

namespace {

// One $BROWSER entry as an argument vector; empty when the entry is blank.
std::vector<std::string> browserCommand(std::string_view entry, const std::string& url) {
  std::vector<std::string> argv;
  bool sawAddress = false;
  std::size_t at = 0;
  while (at < entry.size()) {
    if (entry[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = entry.find(' ', at);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view word = entry.substr(at, end - at);
    std::string arg;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
        arg += url;
        sawAddress = true;
        ++i;
      } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
        arg += '%';
        ++i;
      } else {
        arg += word[i];
      }
    }
    argv.push_back(std::move(arg));
    at = end;
  }
  if (!argv.empty() && !sawAddress) argv.push_back(url);
  return argv;
}

}  // namespace

std::vector<std::vector<std::string>> browserCommands(std::string_view browser,
                                                      const std::string& url) {
  std::vector<std::vector<std::string>> commands;
  std::size_t at = 0;
  while (at <= browser.size()) {
    std::size_t end = browser.find(':', at);
    if (end == std::string_view::npos) end = browser.size();
    auto argv = browserCommand(browser.substr(at, end - at), url);
    if (!argv.empty()) commands.push_back(std::move(argv));
    at = end + 1;
  }
  return commands;
}

}  // namespace brivon::platform
