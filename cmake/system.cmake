# What differs between the systems brivon is built for, decided once here;
# the rest of the build reads these variables instead of asking again.
#
#   BRIVON_OS                 windows or posix: *_<BRIVON_OS>.cpp (and
#                             *_<BRIVON_OS>_test.cpp) are built, the other
#                             system's files (*_<BRIVON_FOREIGN_OS>.cpp) not
#   BRIVON_WINDOWS            1 on Windows, else 0 (platform::kWindows)
#   BRIVON_MACOS              1 on macOS, else 0 (platform::kMacOS)
#   BRIVON_CURL_LIBRARY_FILE  libcurl's shared library (ABI 4), opened on
#                             the first request where curl is not linked in
#   BRIVON_SYSTEM_LIBRARY_FILE  a library every process has that is not libcurl
#   BRIVON_LINK_DEFAULT       whether libcurl and libxlsxwriter are linked in
#                             (Windows: one self-contained .exe) rather than
#                             opened at first use
#   BRIVON_SYSTEM_LIBS        what the platform layer links from the system
#   BRIVON_SOCKET_LIBS        what a program with sockets of its own links
#   BRIVON_POSIX_PROGRAMS     whether the sandbox and the bench tools are
#                             built (signals, /dev/urandom: POSIX programs)
#   BRIVON_RUNS_ITS_PROGRAMS  whether the build can run what it builds (not
#                             in a cross build): the manual pages are written
#                             by a program of the build
#   BRIVON_LINUX              Linux: ELF checks, LD_PRELOAD, the Debian packages
#   BRIVON_PTY_LIBS           where openpty lives, for the tests that run
#                             brivon on a pseudo-terminal (libutil on Linux
#                             and the BSDs, the C library elsewhere)
if(APPLE)
  set(BRIVON_MACOS 1)
else()
  set(BRIVON_MACOS 0)
endif()
if(WIN32)
  set(BRIVON_OS windows)
  set(BRIVON_FOREIGN_OS posix)
  set(BRIVON_WINDOWS 1)
  set(BRIVON_CURL_LIBRARY_FILE libcurl-x64.dll)
  set(BRIVON_SYSTEM_LIBRARY_FILE kernel32.dll)
  set(BRIVON_LINK_DEFAULT ON)
  # The profile folder when USERPROFILE is unset: SHGetKnownFolderPath and
  # the CoTaskMemFree that releases its answer.
  set(BRIVON_SYSTEM_LIBS shell32 ole32)
  set(BRIVON_SOCKET_LIBS ws2_32)
  set(BRIVON_POSIX_PROGRAMS OFF)
else()
  set(BRIVON_OS posix)
  set(BRIVON_FOREIGN_OS windows)
  set(BRIVON_WINDOWS 0)
  if(APPLE)
    set(BRIVON_CURL_LIBRARY_FILE libcurl.4.dylib)
    set(BRIVON_SYSTEM_LIBRARY_FILE libSystem.B.dylib)
  else()
    set(BRIVON_CURL_LIBRARY_FILE libcurl.so.4)
    set(BRIVON_SYSTEM_LIBRARY_FILE libc.so.6)
  endif()
  set(BRIVON_LINK_DEFAULT OFF)
  set(BRIVON_SYSTEM_LIBS ${CMAKE_DL_LIBS})
  set(BRIVON_SOCKET_LIBS)
  set(BRIVON_POSIX_PROGRAMS ON)
endif()

if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  set(BRIVON_RUNS_ITS_PROGRAMS ON)
else()
  set(BRIVON_RUNS_ITS_PROGRAMS OFF)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(BRIVON_LINUX ON)
else()
  set(BRIVON_LINUX OFF)
endif()

if(CMAKE_SYSTEM_NAME MATCHES "Linux|BSD")
  set(BRIVON_PTY_LIBS util)
else()
  set(BRIVON_PTY_LIBS)
endif()
