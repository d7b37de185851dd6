/*
 * Runs one program with given arguments, environment, folder and input, and returns its exit
 * status with its two outputs kept apart. Windows gives each pipe its own thread, while POSIX
 * serves all of them from one poll loop. In both, the parent closes its copies of the child's pipe
 * ends right after the start, because a reader sees the end only when the last writer is gone. The
 * environments differ: Windows lays env over the test's own, POSIX passes env alone.
 */
#include "support/child_process.h"

#include <stdexcept>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <map>
#include <thread>

#include "platform/command_line.h"
#include "platform/utf16.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#endif

namespace brivon::testing {

#ifdef _WIN32

namespace {

using platform::detail::wide;

// The test's environment with `overrides` laid over it, as a sorted block.
std::wstring environmentBlock(const std::vector<std::string>& overrides) {
  // Windows ignores case in variable names, so an override PATH has to replace an inherited Path.
  auto upper = [](std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(towupper(c));
    return s;
  };
  // The map also gives the sorted order that the block should have.
  std::map<std::wstring, std::wstring> vars;  // upper-cased name -> NAME=value
  if (wchar_t* block = GetEnvironmentStringsW()) {
    // The block is a run of null-terminated strings closed by an empty one, so the step is the
    // length plus the terminator.
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
      std::wstring entry = p;
      const auto eq = entry.find(L'=', 1);  // "=C:=C:\..." entries start with '='
      if (eq != std::wstring::npos) vars[upper(entry.substr(0, eq))] = entry;
    }
    FreeEnvironmentStringsW(block);
  }
  for (const auto& e : overrides) {
    std::wstring entry = wide(e);
    vars[upper(entry.substr(0, entry.find(L'=')))] = entry;
  }
  std::wstring out;
  // Each entry keeps its terminator, and the extra null on return ends the block.
  for (const auto& [name, entry] : vars) out += entry + L'\0';
  return out + L'\0';
}

// Reads until the pipe breaks, which happens when the last handle for writing is closed.
void drain(HANDLE from, std::string& sink) {
  char buf[8192];
  DWORD got = 0;
  while (ReadFile(from, buf, sizeof buf, &got, nullptr) && got > 0) sink.append(buf, got);
}

}  // namespace

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::filesystem::path& workingDir, const std::string& input,
                     std::chrono::seconds limit, const std::filesystem::path& stdoutFile) {
  // Standard output is always the pipe here: the tests that redirect it
  // need /dev/full, which Windows does not have.
  (void)stdoutFile;
  // Both ends start out inheritable and the parent's are switched back below. A child holding
  // inWrite would never see the end of its own input.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE inRead, inWrite, outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&inRead, &inWrite, &inherit, 0) ||
      !CreatePipe(&outRead, &outWrite, &inherit, 0) ||
      !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  // Only the child's ends are inherited.
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

  // CreateProcessW may write into the command line, so it needs a buffer of its own and not a
  // constant.
  std::wstring commandLine = wide(platform::windowsCommandLine(argv));
  std::wstring environment = environmentBlock(env);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = inRead;
  si.hStdOutput = outWrite;
  si.hStdError = errWrite;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(wide(argv.at(0)).c_str(), commandLine.data(), nullptr,
                                      nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                                      environment.data(), workingDir.wstring().c_str(), &si, &pi);
  // With outWrite or errWrite still open here, the reader threads would never finish.
  CloseHandle(inRead);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (!started) {
    CloseHandle(inWrite);
    CloseHandle(outRead);
    CloseHandle(errRead);
    throw std::runtime_error("CreateProcess failed: error " + std::to_string(GetLastError()));
  }

  ChildResult result;
  // Input and both outputs move at the same time, so a child that fills one pipe is not left
  // waiting while the parent is busy with another.
  std::thread feeder([&] {
    DWORD done = 0;
    if (!input.empty())
      WriteFile(inWrite, input.data(), static_cast<DWORD>(input.size()), &done, nullptr);
    // Closing the pipe is what tells the child its input is over.
    CloseHandle(inWrite);
  });
  std::thread outReader([&] { drain(outRead, result.out); });
  std::thread errReader([&] { drain(errRead, result.err); });
  const DWORD waitMs = static_cast<DWORD>(std::chrono::milliseconds(limit).count());
  const bool exited = WaitForSingleObject(pi.hProcess, waitMs) == WAIT_OBJECT_0;
  // This comes before the joins: ending the child closes its pipe ends and so releases the
  // threads.
  if (!exited) TerminateProcess(pi.hProcess, 1);
  feeder.join();
  outReader.join();
  errReader.join();
  DWORD code = 0;
  // After a timeout the status keeps the default it has in ChildResult.
  if (exited && GetExitCodeProcess(pi.hProcess, &code)) result.status = static_cast<int>(code);
  CloseHandle(outRead);
  CloseHandle(errRead);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

#else

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::filesystem::path& workingDir, const std::string& input,
                     std::chrono::seconds limit, const std::filesystem::path& stdoutFile) {
  int inPipe[2], outPipe[2], errPipe[2];
  // O_CLOEXEC closes the original descriptors in the child, while the copies dup2 makes on 0, 1
  // and 2 stay open.
  if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC)) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
  if (stdoutFile.empty()) {
    posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
  } else {
    // Opened without O_CREAT, so the file has to exist. Nothing then writes to the output pipe,
    // and result.out stays empty.
    posix_spawn_file_actions_addopen(&fa, 1, stdoutFile.c_str(), O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
  // The actions run in order, so a relative stdoutFile is opened before the folder changes.
  posix_spawn_file_actions_addchdir_np(&fa, workingDir.c_str());

  // posix_spawn takes pointers to mutable characters. They point into these copies, which have to
  // stay unchanged until the call.
  std::vector<std::string> argvStore = argv;
  std::vector<char*> args;
  for (auto& a : argvStore) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> envStore = env;
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  // posix_spawn returns the error number itself and does not report it through errno.
  if (rc != 0) throw std::runtime_error(std::string("spawn failed: ") + std::strerror(rc));

  // A child may exit without reading its input. The write then fails with an error instead of
  // killing the test process; the setting stays for the whole process.
  signal(SIGPIPE, SIG_IGN);
  ChildResult result;
  std::size_t written = 0;
  int inFd = inPipe[1];
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool outOpen = true, errOpen = true;
  // Ends when both outputs reach their end.
  while (outOpen || errOpen) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {outPipe[0], POLLIN, 0};
    if (errOpen) fds[n++] = {errPipe[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    // poll waits at most 200 ms, so an idle child is still checked against the deadline several
    // times a second.
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, n, 200) <= 0) continue;
    for (int i = 0; i < n; ++i) {
      // A hang-up is reported without being asked for, so read then takes what is left or returns
      // 0.
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = write(inFd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        // A failed write drops the rest of the input, but the outputs are still collected.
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
  // A child ended by a signal, including the kill above, gives -1, which no normal exit status (0
  // to 255) can equal.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

#endif

}  // namespace brivon::testing
