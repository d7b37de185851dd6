// Runs a program with its standard output on a pseudo-terminal, as a person
// at a terminal would run it, collecting what it writes there and on its
// standard error (a pipe) apart. POSIX only (openpty); for the tests of
// what brivon writes to a terminal and not to a pipe.
#pragma once

#include <fcntl.h>
#include <poll.h>
#if defined(__APPLE__) || defined(__NetBSD__) || defined(__OpenBSD__)
#include <util.h>
#elif defined(__FreeBSD__)
#include <libutil.h>
#else
#include <pty.h>
#endif
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace brivon::testing {

struct TerminalResult {
  std::string out;  // what reached the terminal, byte for byte (raw mode: no \n -> \r\n)
  std::string err;
  int status = -1;  // exit status; -1 if it did not exit
};

// `env` holds the whole environment (NAME=value); standard input is
// /dev/null.
inline TerminalResult runOnTerminal(const std::vector<std::string>& argv,
                                    const std::vector<std::string>& env,
                                    const std::filesystem::path& workingDir) {
  termios raw{};
  cfmakeraw(&raw);
  int terminal = -1;
  int side = -1;
  if (openpty(&terminal, &side, nullptr, &raw, nullptr) != 0) {
    throw std::runtime_error("openpty failed");
  }
  int errPipe[2];
  if (pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> vars;
  for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
  vars.push_back(nullptr);
  const std::string dir = workingDir.string();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setsid();
    const int in = open("/dev/null", O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0 || dup2(side, 1) < 0 || dup2(errPipe[1], 2) < 0 ||
        chdir(dir.c_str()) != 0) {
      _exit(127);
    }
    close(terminal);
    close(side);
    close(errPipe[0]);
    close(errPipe[1]);
    execve(args[0], args.data(), vars.data());
    _exit(127);
  }
  close(side);
  close(errPipe[1]);
  TerminalResult result;
  pollfd fds[2] = {{terminal, POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, 60000) <= 0) {  // a minute without a byte: give up
      kill(pid, SIGKILL);
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The end: EOF on the pipe, EIO on the terminal once the child is gone.
      close(fds[i].fd);
      fds[i].fd = -1;
      --open;
    }
  }
  for (const pollfd& f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace brivon::testing
