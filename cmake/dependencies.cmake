# Every library the build takes from the system, and the targets that stand
# for them. Included once by the root, after cmake/system.cmake.
#
# Off Windows, three libraries that only some commands need are not linked
# but opened at first use (platform/library_table.h); brivon compiles
# against their headers alone, through the header-only targets below:
#   libcurl       the first request (src/client/curl_library.h), unless
#                 BRIVON_LINK_CURL: mapping it and the thirty-odd libraries
#                 it needs (TLS, Kerberos, LDAP, ...) cost more than the rest
#                 of `brivon --help`
#   libxlsxwriter the first workbook export (src/cmd/signup/xlsx_library.h):
#                 it brings libcrypto and minizip along
#   libedit       the first question on a terminal
#                 (src/prompt/editing_line_reader.cpp); without it, and on
#                 Windows, whose console edits lines itself, answers are
#                 read as plain lines
# Windows links libcurl and libxlsxwriter in, like every other library of
# its one self-contained .exe.
#
# Sets BRIVON_CURL, BRIVON_FONT_SEARCH, BRIVON_POSTER_LIBS and the target
# brivon_xlsxwriter; LIBEDIT_FOUND with LIBEDIT_INCLUDE_DIRS.

find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Freetype REQUIRED)
if(BRIVON_OS STREQUAL posix)
  # The font search off Windows; Windows looks in its own font folder.
  find_package(Fontconfig REQUIRED)
  set(BRIVON_FONT_SEARCH Fontconfig::Fontconfig)
  pkg_check_modules(LIBEDIT QUIET libedit)
endif()
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# The test fakes and the tests' own clients; its pkg-config flags select
# the TLS/compression build that the shared library was compiled with.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
include(${CMAKE_CURRENT_LIST_DIR}/poster_libraries.cmake)

# libcurl: linked, or its headers only.
if(BRIVON_LINK_CURL)
  set(BRIVON_CURL CURL::libcurl)
else()
  add_library(brivon_curl_headers INTERFACE)
  target_include_directories(brivon_curl_headers SYSTEM INTERFACE
                             $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
  set(BRIVON_CURL brivon_curl_headers)
endif()

# libxlsxwriter: linked (with zlib) on Windows, else its header and the
# name the loader knows the library by (its SONAME).
find_path(XLSXWRITER_INCLUDE_DIR xlsxwriter.h REQUIRED)
find_library(XLSXWRITER_LIBRARY NAMES xlsxwriter REQUIRED)
add_library(brivon_xlsxwriter INTERFACE)
target_include_directories(brivon_xlsxwriter SYSTEM INTERFACE ${XLSXWRITER_INCLUDE_DIR})
if(BRIVON_LINK_DEFAULT)
  find_package(ZLIB REQUIRED)
  target_link_libraries(brivon_xlsxwriter INTERFACE ${XLSXWRITER_LIBRARY} ZLIB::ZLIB)
  target_compile_definitions(brivon_xlsxwriter INTERFACE BRIVON_LINK_XLSXWRITER)
else()
  file(REAL_PATH ${XLSXWRITER_LIBRARY} _xlsxwriter_real)
  get_filename_component(_xlsxwriter_file ${_xlsxwriter_real} NAME)
  string(REGEX REPLACE "^(libxlsxwriter\\.so\\.[0-9]+).*" "\\1" _xlsxwriter_soname
         ${_xlsxwriter_file})
  target_compile_definitions(brivon_xlsxwriter INTERFACE
                             BRIVON_XLSXWRITER_LIBRARY="${_xlsxwriter_soname}")
endif()

# The stand-in service (src/sandbox/): libqrencode draws its login codes,
# libmicrohttpd serves, OpenSSL reads and checks the --tls certificate and
# key before the server (GnuTLS, through libmicrohttpd) is given them.
if(BRIVON_POSIX_PROGRAMS)
  pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
  pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
  find_package(OpenSSL REQUIRED)
endif()
# The sandbox's server and the load driver of bench/ run threads.
if(BRIVON_POSIX_PROGRAMS OR BRIVON_BENCH)
  find_package(Threads REQUIRED)
endif()

if(BRIVON_TESTS)
  include(GoogleTest)
  find_package(GTest REQUIRED)
endif()

# The commit in `brivon --version` (cmake/version.cmake).
find_package(Git QUIET)
