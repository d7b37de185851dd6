// Starting programs on POSIX systems: posix_spawn with pipes read through
// poll, and xdg-open (open on macOS) as the viewer.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/process.h"

extern char** environ;

namespace brivon::platform {

namespace {

// A pipe whose both ends are closed in a child at exec: the child's own
// end is dup'ed onto its stream by the spawn, the copy goes.
bool openPipe(int fds[2]) {
  if (::pipe(fds) != 0) return false;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  return true;
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

}  // namespace

struct Child::State {
  pid_t pid = 0;
  bool waited = false;
  int input = -1;   // this process's ends of the pipes, -1 when none
  int output = -1;
  int errors = -1;

  ~State() {
    closeFd(input);
    closeFd(output);
    closeFd(errors);
  }

  int wait() {
    int status = 0;
    if (!waited) {
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      waited = true;
    }
    return statusOf(status);
  }
};

Child::Child(std::unique_ptr<State> state) : state_(std::move(state)) {}
Child::Child(Child&&) noexcept = default;
Child& Child::operator=(Child&&) noexcept = default;
Child::~Child() = default;

Result<Child> Child::start(const ChildOptions& options) {
  if (options.argv.empty()) return Error{"start : no program"};
  const std::string& program = options.argv[0];
  auto state = std::make_unique<State>();
  // [0] the read end, [1] the write end; -1 when the stream is not piped.
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  auto closeAll = [&] {
    for (int* p : {in, out, err}) {
      closeFd(p[0]);
      closeFd(p[1]);
    }
  };
  if ((options.input == ChildStream::Pipe && !openPipe(in)) ||
      (options.output == ChildStream::Pipe && options.outputFile.empty() && !openPipe(out)) ||
      (options.errors == ChildStream::Pipe && !openPipe(err))) {
    const int e = errno;
    closeAll();
    return Error{"start " + program + ": " + std::strerror(e)};
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  auto join = [&](int fd, ChildStream how, int pipeEnd, int nullFlags) {
    if (how == ChildStream::Pipe) {
      posix_spawn_file_actions_adddup2(&actions, pipeEnd, fd);
    } else if (how == ChildStream::Null) {
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", nullFlags, 0);
    }
  };
  join(0, options.input, in[0], O_RDONLY);
  if (!options.outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, options.outputFile.c_str(), O_WRONLY, 0);
  } else {
    join(1, options.output, out[1], O_WRONLY);
  }
  join(2, options.errors, err[1], O_WRONLY);
  if (!options.workingDir.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDir.c_str());
  }

  std::vector<std::string> argvStore = options.argv;
  std::vector<char*> args;
  for (auto& a : argvStore) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> envStore = options.environment.value_or(std::vector<std::string>{});
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  char** childEnv = options.environment ? envp.data() : environ;

  const int rc = options.searchPath
                     ? posix_spawnp(&state->pid, program.c_str(), &actions, nullptr, args.data(),
                                    childEnv)
                     : posix_spawn(&state->pid, program.c_str(), &actions, nullptr, args.data(),
                                   childEnv);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends are the child's alone now.
  closeFd(in[0]);
  closeFd(out[1]);
  closeFd(err[1]);
  if (rc != 0) {
    closeAll();
    return Error{"start " + program + ": " + std::strerror(rc)};
  }
  state->input = in[1];
  state->output = out[0];
  state->errors = err[0];
  return Child(std::move(state));
}

ChildOutcome Child::communicate(const std::string& input, std::chrono::milliseconds limit) {
  State& s = *state_;
  ::signal(SIGPIPE, SIG_IGN);
  ChildOutcome result;
  std::size_t written = 0;
  if (input.empty()) closeFd(s.input);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (s.output >= 0 || s.errors >= 0) {
    pollfd fds[3];
    int n = 0;
    if (s.output >= 0) fds[n++] = {s.output, POLLIN, 0};
    if (s.errors >= 0) fds[n++] = {s.errors, POLLIN, 0};
    if (s.input >= 0) fds[n++] = {s.input, POLLOUT, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(s.pid, SIGKILL);
      break;
    }
    if (::poll(fds, n, 200) <= 0) continue;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == s.input) {
        const ssize_t w = ::write(s.input, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 || written == input.size()) closeFd(s.input);
        continue;
      }
      char buf[8192];
      const ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      const bool isOutput = fds[i].fd == s.output;
      if (r > 0) {
        (isOutput ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
      } else {
        closeFd(isOutput ? s.output : s.errors);
      }
    }
  }
  closeFd(s.input);
  closeFd(s.output);
  closeFd(s.errors);
  result.status = s.wait();
  return result;
}

std::string Child::readOutputLine() {
  std::string line;
  char c = 0;
  while (::read(state_->output, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void Child::closeOutput() { closeFd(state_->output); }

int Child::terminate() {
  if (!state_->waited) ::kill(state_->pid, SIGTERM);
  return state_->wait();
}

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

bool startDetached(const std::vector<std::string>& argv) {
  // The opened program must not scribble over our output or read our input.
  // It is not waited for: the command ends moments later and the child is
  // reparented then (a double spawn would avoid the short-lived zombie).
  ChildOptions options;
  options.argv = argv;
  options.searchPath = true;
  options.input = options.output = options.errors = ChildStream::Null;
  return Child::start(options).ok();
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
