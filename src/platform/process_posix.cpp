// Starting programs on POSIX systems: posix_spawnp, with xdg-open (open on
// macOS) as the viewer.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include "platform/platform.h"

extern char** environ;

namespace brivon::platform {

bool startDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Double-spawn through a short-lived intermediate would avoid a zombie,
  // but the command ends moments later and the child is reparented then.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opened program must not scribble over our output or read our input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

bool hasGraphicalSession() {
#ifdef __APPLE__
  return true;
#else
  auto set = [](const char* name) {
    auto value = getEnv(name);
    return value && !value->empty();
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
#endif
}

BrowserOpening openBrowser(const std::string& url) {
  // A browser the user named is theirs to choose: it may well be a text
  // browser or a script that needs no display.
  if (auto browser = getEnv("BROWSER"); browser && !browser->empty()) {
    for (const auto& argv : browserCommands(*browser, url)) {
      if (startDetached(argv)) return BrowserOpening::Started;
    }
    return BrowserOpening::NotStarted;
  }
  if (!hasGraphicalSession()) return BrowserOpening::NoGraphicalSession;
#ifdef __APPLE__
  return startDetached({"open", url}) ? BrowserOpening::Started : BrowserOpening::NotStarted;
#else
  return startDetached({"xdg-open", url}) ? BrowserOpening::Started : BrowserOpening::NotStarted;
#endif
}

void openURL(const std::string& target) { (void)openBrowser(target); }

}  // namespace brivon::platform
