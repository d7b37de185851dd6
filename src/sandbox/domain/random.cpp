/*
 * Draws bytes from the system's random device and writes each as two hex digits, with
 * std::random_device supplying whatever the device did not deliver.
 */
#include "sandbox/domain/random.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace brivon::sandbox {

std::string randomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  std::size_t got = 0;
  // /dev/urandom exists on Linux and macOS; random_device is the fallback
  // for a chroot without /dev.
  int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    while (got < bytes) {
      // A read may return fewer bytes than asked, so `got` advances until the buffer is full or a
      // read fails.
      ssize_t n = ::read(fd, raw.data() + got, bytes - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  if (got < bytes) {
    std::random_device rd;
    for (std::size_t i = got; i < bytes; ++i) raw[i] = static_cast<unsigned char>(rd());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char b : raw) {
    // High half first: byte 10 becomes "0a".
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

}  // namespace brivon::sandbox
