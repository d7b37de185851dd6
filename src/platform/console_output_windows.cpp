// The standard output streams on Windows: binary mode, and a console's
// text through WriteConsoleW.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/console_output.h"

namespace brivon::platform {

namespace {

// An unbuffered stream buffer over a console handle: each write converts
// the complete UTF-8 it has to UTF-16 and hands it to WriteConsoleW.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    writeComplete();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    writeComplete();
    return n;
  }

 private:
  void writeComplete() {
    const std::size_t ready = completeUtf8Prefix(pending_);
    if (ready == 0) return;
    const int len =
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(ready), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(len), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(ready), text.data(), len);
    pending_.erase(0, ready);
    const wchar_t* p = text.data();
    DWORD left = static_cast<DWORD>(text.size());
    while (left > 0) {
      DWORD done = 0;
      if (!WriteConsoleW(console_, p, left, &done, nullptr) || done == 0) return;
      p += done;
      left -= done;
    }
  }

  HANDLE console_;
  std::string pending_;
};

// The stream's own buffer when `handle` is a console, else nullptr.
std::streambuf* consoleBufferFor(DWORD which) {
  HANDLE h = GetStdHandle(which);
  DWORD mode = 0;
  if (h == INVALID_HANDLE_VALUE || h == nullptr || !GetConsoleMode(h, &mode)) return nullptr;
  // Lives as long as the streams that use it.
  return new ConsoleBuffer(h);
}

}  // namespace

void setUpStandardOutput() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (std::streambuf* out = consoleBufferFor(STD_OUTPUT_HANDLE)) std::cout.rdbuf(out);
  if (std::streambuf* err = consoleBufferFor(STD_ERROR_HANDLE)) {
    std::cerr.rdbuf(err);
    std::clog.rdbuf(err);
  }
}

}  // namespace brivon::platform
