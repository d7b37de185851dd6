#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace brivon::e2e {

namespace fs = std::filesystem;

Sandbox::Sandbox() {
  std::string tmpl = (fs::temp_directory_path() / "brivon-e2e-XXXXXX").string();
  // mkdtemp fills in the X's in place, so it needs the string's own writable buffer.
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = tmpl;
  fs::create_directories(home());
  fs::create_directories(tmp());
  // Each call of the script appends its arguments as one line to opened.txt; the closing newline
  // is what opened waits for.
  const fs::path recorder = root_ / "browser.sh";
  writeFile(recorder,
            "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + (root_ / "opened.txt").string() + "'\n");
  fs::permissions(recorder, fs::perms::owner_all);
  // This is the child's whole environment; nothing is inherited from the test process.
  env = {"HOME=" + home().string(),  "USERPROFILE=" + home().string(),
         "TMPDIR=" + tmp().string(), "BROWSER=" + recorder.string(),
         "PATH=/usr/bin:/bin",       "LANG=C.UTF-8"};
}

Sandbox::~Sandbox() {
  std::error_code ec;
  // The error_code overload reports a failed removal instead of throwing, which would end the
  // process from a destructor.
  fs::remove_all(root_, ec);
}

void Sandbox::writeFile(const fs::path& p, const std::string& content) const {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << content;
}

std::string Sandbox::readFile(const fs::path& p) const {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Sandbox::login(const std::string& token) const {
  writeFile(configDir() / "config.json",
            "{\n  \"token\": \"" + token +
                "\",\n  \"server_url\": \"\",\n  \"app_id\": \"\",\n  \"user_id\": 1,\n"
                "  \"nickname\": \"测试\"\n}");
}

std::vector<std::string> Sandbox::opened() const {
  // The stand-in runs detached and may start late on a busy machine: wait
  // (up to 10 s) for a complete line rather than for the file alone.
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; i < 500; ++i) {
    if (fs::exists(root_ / "opened.txt")) {
      text = readFile(root_ / "opened.txt");
      if (!text.empty() && text.back() == '\n') break;
    }
    usleep(20000);
  }
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Sandbox::nothingOpened() const {
  for (int i = 0; i < 50; ++i) {
    // Absence can only be shown by waiting: 50 rounds of 20 ms, about 1 s, before the answer is
    // true.
    if (fs::exists(root_ / "opened.txt")) return false;
    usleep(20000);
  }
  return true;
}

RunResult Sandbox::run(const std::vector<std::string>& args, const std::string& input) const {
  int inPipe[2], outPipe[2], errPipe[2];
  // O_CLOEXEC keeps the original pipe ends out of the child, which would otherwise hold the write
  // end of its own stdin and never see it end.
  if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC)) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
  if (stdoutFile.empty()) {
    posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
  } else {
    // Without O_CREAT the file must already exist. result.out then stays empty.
    posix_spawn_file_actions_addopen(&fa, 1, stdoutFile.c_str(), O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
  posix_spawn_file_actions_addchdir_np(&fa, root_.c_str());

  std::vector<std::string> argvStore{BRIVON_BINARY};
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = env;
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, BRIVON_BINARY, &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // The parent must drop the child's ends, or the reads below would never see end of file.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (rc != 0) throw std::runtime_error(std::string("spawn failed: ") + std::strerror(rc));

  // A child may exit with input unread; the write then fails instead of killing the test process.
  signal(SIGPIPE, SIG_IGN);
  RunResult result;
  std::size_t written = 0;
  int inFd = inPipe[1];
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool outOpen = true, errOpen = true;
  // Input and both outputs share one loop, as a full pipe could otherwise leave child and test
  // blocked on each other. The 200 ms limit on poll keeps the deadline checked while the child is
  // silent.
  while (outOpen || errOpen) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {outPipe[0], POLLIN, 0};
    if (errOpen) fds[n++] = {errPipe[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, n, 200) <= 0) continue;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = write(inFd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 || written == input.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      char buf[8192];
      ssize_t r = read(fds[i].fd, buf, sizeof buf);
      std::string& sink = fds[i].fd == outPipe[0] ? result.out : result.err;
      if (r > 0) {
        sink.append(buf, static_cast<std::size_t>(r));
      } else {
        (fds[i].fd == outPipe[0] ? outOpen : errOpen) = false;
      }
    }
  }
  if (inFd >= 0) close(inFd);
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal, the deadline's SIGKILL included, gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace brivon::e2e
