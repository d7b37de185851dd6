// The bare test server's socket calls on Windows (Winsock).
#include <winsock2.h>
#include <ws2tcpip.h>

#include "support/raw_socket.h"

namespace brivon::testing::raw_socket {

namespace {

// SOCKET is unsigned and as wide as the signed Socket, so a handle survives the cast in both
// directions.
SOCKET handle(Socket s) { return static_cast<SOCKET>(s); }

}  // namespace

// Winsock counts successful startups, so servers whose lifetimes overlap can each start and stop
// it; the last cleanup unloads it.
void startLibrary() {
  WSADATA wsa;
  ::WSAStartup(MAKEWORD(2, 2), &wsa);
}

void stopLibrary() { ::WSACleanup(); }

Socket listenOnLoopback(int& port) {
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(s, 16);
  int len = sizeof addr;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  // Failure is tested against INVALID_SOCKET while the value is still a SOCKET, then reported as
  // the kNoSocket that shared code compares with.
  return s == INVALID_SOCKET ? kNoSocket : static_cast<Socket>(s);
}

int waitReadable(Socket s, int ms) {
  WSAPOLLFD p{handle(s), POLLRDNORM, 0};
  return ::WSAPoll(&p, 1, ms);
}

Socket acceptOne(Socket listener) {
  const SOCKET c = ::accept(handle(listener), nullptr, nullptr);
  return c == INVALID_SOCKET ? kNoSocket : static_cast<Socket>(c);
}

// Winsock takes an int length; the test replies are small.
long receive(Socket s, char* buffer, std::size_t size) {
  return ::recv(handle(s), buffer, static_cast<int>(size), 0);
}

// Windows has no SIGPIPE, so no flag is passed: a lost peer shows up as SOCKET_ERROR, which is -1.
long sendSome(Socket s, const char* data, std::size_t size) {
  return ::send(handle(s), data, static_cast<int>(size), 0);
}

void closeSocket(Socket s) { ::closesocket(handle(s)); }

}  // namespace brivon::testing::raw_socket
