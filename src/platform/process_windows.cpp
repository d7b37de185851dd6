// Starting programs on Windows: CreateProcessW with a command line quoted
// for CommandLineToArgvW, a thread per pipe, and cmd.exe's start for the
// viewer.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <map>
#include <thread>

#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/utf16.h"

namespace brivon::platform {

namespace {

using detail::wide;

void closeHandle(HANDLE& h) {
  if (h != nullptr) CloseHandle(h);
  h = nullptr;
}

// This process's environment with `overrides` laid over it, as the sorted
// block CreateProcessW takes.
std::wstring environmentBlock(const std::vector<std::string>& overrides) {
  auto upper = [](std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
  };
  std::map<std::wstring, std::wstring> vars;  // upper-cased name -> NAME=value
  if (wchar_t* block = GetEnvironmentStringsW()) {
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
  for (const auto& [name, entry] : vars) out += entry + L'\0';
  return out + L'\0';
}

void drain(HANDLE from, std::string& sink) {
  char buf[8192];
  DWORD got = 0;
  while (ReadFile(from, buf, sizeof buf, &got, nullptr) && got > 0) sink.append(buf, got);
}

// The one place a program is started: Child::start and the viewer's cmd.exe
// line. `application` empty: the command line's first word, searched for.
bool createProcess(const std::wstring& application, std::wstring& commandLine,
                   bool inheritHandles, DWORD flags, wchar_t* environment,
                   const std::wstring& folder, STARTUPINFOW& si, PROCESS_INFORMATION& pi) {
  return CreateProcessW(application.empty() ? nullptr : application.c_str(), commandLine.data(),
                        nullptr, nullptr, inheritHandles ? TRUE : FALSE, flags | CREATE_NO_WINDOW,
                        environment, folder.empty() ? nullptr : folder.c_str(), &si, &pi) != 0;
}

Error startError(const std::string& program) {
  return Error{"start " + program + ": error " + std::to_string(GetLastError())};
}

}  // namespace

struct Child::State {
  HANDLE process = nullptr;
  bool waited = false;
  DWORD exitCode = 0;
  bool exited = false;
  HANDLE input = nullptr;  // this process's ends of the pipes, null when none
  HANDLE output = nullptr;
  HANDLE errors = nullptr;

  ~State() {
    closeHandle(input);
    closeHandle(output);
    closeHandle(errors);
    closeHandle(process);
  }

  // Waits up to `ms` (INFINITE for ever), terminating the child when it is
  // still running then.
  int wait(DWORD ms) {
    if (!waited) {
      exited = WaitForSingleObject(process, ms) == WAIT_OBJECT_0;
      if (!exited) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, INFINITE);
      }
      if (exited && !GetExitCodeProcess(process, &exitCode)) exited = false;
      waited = true;
    }
    return exited ? static_cast<int>(exitCode) : -1;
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
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // The child's ends, inherited by it and closed here once it started.
  HANDLE childIn = nullptr, childOut = nullptr, childErr = nullptr;
  auto closeChildEnds = [&] {
    closeHandle(childIn);
    closeHandle(childOut);
    closeHandle(childErr);
  };
  // A pipe of which only the child's end is inherited.
  auto makePipe = [&](HANDLE& childEnd, HANDLE& ownEnd, bool childReads) {
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return false;
    childEnd = childReads ? read : write;
    ownEnd = childReads ? write : read;
    SetHandleInformation(ownEnd, HANDLE_FLAG_INHERIT, 0);
    return true;
  };
  auto nullDevice = [&](HANDLE& childEnd, bool childReads) {
    childEnd = CreateFileW(L"NUL", childReads ? GENERIC_READ : GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    if (childEnd == INVALID_HANDLE_VALUE) childEnd = nullptr;
    return childEnd != nullptr;
  };
  auto join = [&](ChildStream how, HANDLE& childEnd, HANDLE& ownEnd, bool childReads) {
    switch (how) {
      case ChildStream::Pipe:
        return makePipe(childEnd, ownEnd, childReads);
      case ChildStream::Null:
        return nullDevice(childEnd, childReads);
      case ChildStream::Inherited:
        break;
    }
    childEnd = nullptr;  // this process's own, given below
    return true;
  };
  bool ready = join(options.input, childIn, state->input, true) &&
               join(options.errors, childErr, state->errors, false);
  if (ready && !options.outputFile.empty()) {
    childOut = CreateFileW(wide(options.outputFile).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    if (childOut == INVALID_HANDLE_VALUE) childOut = nullptr;
    ready = childOut != nullptr;
  } else if (ready) {
    ready = join(options.output, childOut, state->output, false);
  }
  if (!ready) {
    Error e = startError(program);
    closeChildEnds();
    return e;
  }

  const bool redirected = options.input != ChildStream::Inherited ||
                          options.output != ChildStream::Inherited ||
                          options.errors != ChildStream::Inherited || !options.outputFile.empty();
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (redirected) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn ? childIn : GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = childOut ? childOut : GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = childErr ? childErr : GetStdHandle(STD_ERROR_HANDLE);
  }
  std::wstring commandLine = wide(windowsCommandLine(options.argv));
  std::wstring environment;
  DWORD flags = 0;
  if (options.environment) {
    environment = environmentBlock(*options.environment);
    flags |= CREATE_UNICODE_ENVIRONMENT;
  }
  const std::wstring application = options.searchPath ? L"" : wide(program);
  const std::wstring folder = wide(options.workingDir);
  PROCESS_INFORMATION pi{};
  const bool started =
      createProcess(application, commandLine, redirected, flags,
                    options.environment ? environment.data() : nullptr, folder, si, pi);
  Error failure = started ? Error{} : startError(program);
  closeChildEnds();
  if (!started) return failure;
  CloseHandle(pi.hThread);
  state->process = pi.hProcess;
  return Child(std::move(state));
}

ChildOutcome Child::communicate(const std::string& input, std::chrono::milliseconds limit) {
  State& s = *state_;
  ChildOutcome result;
  std::thread feeder([&] {
    DWORD done = 0;
    if (!input.empty() && s.input != nullptr) {
      WriteFile(s.input, input.data(), static_cast<DWORD>(input.size()), &done, nullptr);
    }
    closeHandle(s.input);
  });
  std::thread outReader([&] {
    if (s.output != nullptr) drain(s.output, result.out);
  });
  std::thread errReader([&] {
    if (s.errors != nullptr) drain(s.errors, result.err);
  });
  result.status = s.wait(static_cast<DWORD>(limit.count()));
  feeder.join();
  outReader.join();
  errReader.join();
  closeHandle(s.output);
  closeHandle(s.errors);
  return result;
}

std::string Child::readOutputLine() {
  std::string line;
  char c = 0;
  DWORD got = 0;
  while (ReadFile(state_->output, &c, 1, &got, nullptr) && got == 1 && c != '\n') line += c;
  return line;
}

void Child::closeOutput() { closeHandle(state_->output); }

int Child::terminate() { return state_->wait(0); }

unsigned long processId() { return GetCurrentProcessId(); }

bool startDetached(const std::vector<std::string>& argv) {
  ChildOptions options;
  options.argv = argv;
  options.searchPath = true;
  return Child::start(options).ok();
}

bool hasGraphicalSession() { return true; }

BrowserOpening openBrowser(const std::string& url) {
  return startDetached({"rundll32", "url.dll,FileProtocolHandler", url})
             ? BrowserOpening::Started
             : BrowserOpening::NotStarted;
}

void openURL(const std::string& target) {
  // cmd.exe parses its own command line: inside double quotes only '"' and
  // '%' still mean something, so the target is quoted and those two are
  // neutralised; "^" escapes do not work inside quotes, '%' is broken up by
  // a quote pair so no variable can expand.
  std::wstring t = wide(target);
  std::wstring quoted = L"\"";
  for (wchar_t c : t) {
    if (c == L'"') continue;  // cannot stand in a Windows path or URL target
    if (c == L'%') {
      quoted += L"%\"\"";
      continue;
    }
    quoted += c;
  }
  quoted += L'"';
  std::wstring cmdline = L"cmd /d /c start \"\" " + quoted;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (createProcess(L"", cmdline, false, 0, nullptr, L"", si, pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

}  // namespace brivon::platform
