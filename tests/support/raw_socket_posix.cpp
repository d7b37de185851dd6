// The bare test server's socket calls on POSIX systems.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/raw_socket.h"

namespace brivon::testing::raw_socket {

namespace {

// A client that went away must fail the send, not raise SIGPIPE.
constexpr int kSendFlags = MSG_NOSIGNAL;

int fd(Socket s) { return static_cast<int>(s); }

}  // namespace

void startLibrary() {}
void stopLibrary() {}

// The port in `addr` stays 0 from the zeroed struct, so bind lets the kernel choose a free one.
// getsockname then overwrites `addr` with the real address, and ntohs turns its port into host
// order for the caller.
Socket listenOnLoopback(int& port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(s, 16);
  socklen_t len = sizeof addr;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return s;
}

// A peer that hung up also gives a positive answer, so the read that follows is what tells data
// from end of stream.
int waitReadable(Socket s, int ms) {
  pollfd p{fd(s), POLLIN, 0};
  return ::poll(&p, 1, ms);
}

Socket acceptOne(Socket listener) {
  const int c = ::accept(fd(listener), nullptr, nullptr);
  return c < 0 ? kNoSocket : c;
}

long receive(Socket s, char* buffer, std::size_t size) { return ::recv(fd(s), buffer, size, 0); }

// The kernel may take fewer bytes than offered; the caller has to resend from the returned count.
long sendSome(Socket s, const char* data, std::size_t size) {
  return ::send(fd(s), data, size, kSendFlags);
}

void closeSocket(Socket s) { ::close(fd(s)); }

}  // namespace brivon::testing::raw_socket
