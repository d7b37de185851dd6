# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model: the win32 one has no std::thread or std::mutex with GCC 12) and
# runs what it builds, tests included, under wine.
#
# Libraries are looked up only in BRIVON_WINDOWS_PREFIX (the static
# dependencies built by tools/windows/deps) and the MinGW sysroot, so no
# Linux header or library from /usr can leak into a Windows build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT BRIVON_WINDOWS_PREFIX AND DEFINED ENV{BRIVON_WINDOWS_PREFIX})
  set(BRIVON_WINDOWS_PREFIX "$ENV{BRIVON_WINDOWS_PREFIX}")
endif()
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRIVON_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${BRIVON_WINDOWS_PREFIX} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe that needs only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
