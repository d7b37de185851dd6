# brivon_module(<name> [RECURSIVE] [DEPS targets...] [TEST_DEPS targets...])
# Every src/<name>/*.cpp except *_test.cpp forms the library brivon_<name>;
# the *_test.cpp files beside them form the unit-test binary <name>_tests,
# which also links the test support (tests/support/, brivon_test_support).
# RECURSIVE takes the files of the subfolders too (cmd keeps one folder per
# command family). A new source file needs no line anywhere: the folder is
# read again at every build.
#
# One operating system's half of a facility lives in a file of its own beside
# the shared part: *_windows.cpp is built only for Windows, *_posix.cpp only
# elsewhere (Linux, macOS, the BSDs); the same holds for *_windows_test.cpp
# and *_posix_test.cpp (BRIVON_OS, cmake/system.cmake).
function(brivon_module name)
  cmake_parse_arguments(M "RECURSIVE" "" "DEPS;TEST_DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${name})
  if(M_RECURSIVE)
    set(glob GLOB_RECURSE)
  else()
    set(glob GLOB)
  endif()
  file(${glob} all CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(${glob} tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  list(FILTER all EXCLUDE REGEX "_${BRIVON_FOREIGN_OS}(_test)?\\.cpp$")
  list(FILTER tests EXCLUDE REGEX "_${BRIVON_FOREIGN_OS}(_test)?\\.cpp$")
  set(sources ${all})
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    add_library(brivon_${name} STATIC ${sources})
    target_include_directories(brivon_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(brivon_${name} PUBLIC ${M_DEPS})
  else()
    add_library(brivon_${name} INTERFACE)
    target_include_directories(brivon_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(brivon_${name} INTERFACE ${M_DEPS})
  endif()
  if(BRIVON_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE brivon_${name} ${M_TEST_DEPS} brivon_test_support
                          GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
