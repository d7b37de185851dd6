// The few socket calls the bare test server makes (raw_server.h), one file
// per system behind this header: raw_socket_posix.cpp, raw_socket_windows.cpp
// (target brivon_test_system).
#pragma once

#include <cstddef>
#include <cstdint>

namespace brivon::testing::raw_socket {

// A socket: a file descriptor on POSIX, a SOCKET on Windows.
using Socket = std::intptr_t;
inline constexpr Socket kNoSocket = -1;

// Readies the socket library (WSAStartup on Windows; nothing elsewhere).
// Each call is matched by one stopLibrary().
void startLibrary();
void stopLibrary();

// A socket listening on 127.0.0.1 at a free port, which goes to `port`.
Socket listenOnLoopback(int& port);

// poll()'s answer for one socket waited on for reading: > 0 readable,
// 0 timed out, < 0 failed.
int waitReadable(Socket s, int ms);

// The next connection on `listener`, kNoSocket when there is none.
Socket acceptOne(Socket listener);

// What recv() and send() answer; a peer that went away fails the send
// rather than raising SIGPIPE.
long receive(Socket s, char* buffer, std::size_t size);
long sendSome(Socket s, const char* data, std::size_t size);

void closeSocket(Socket s);

}  // namespace brivon::testing::raw_socket
