# Checks of what the build makes rather than of what its code does (the
# manual pages, the completions and files that `cmake --install` puts in
# place, what brivon loads at start-up), and of test programs under a
# system's limit. Each is a script under tools/check/ (its first lines say
# what it holds the build to), run by sh with the tools and files it checks
# as arguments. Included with the tests, last, when every target it names
# exists.
set(_check ${PROJECT_SOURCE_DIR}/tools/check)

# Every walk over a value at the nesting limit must fit a 1 MB stack, the
# Windows default, also when built with AddressSanitizer (the limit is
# inherited by the brivon the end-to-end tests start).
if(BRIVON_OS STREQUAL posix)
  add_test(NAME json_nesting_on_1mb_stack
           COMMAND sh ${_check}/on_1mb_stack.sh $<TARGET_FILE:json_tests> --gtest_filter=Nesting.*)
  add_test(NAME e2e_nesting_on_1mb_stack
           COMMAND sh ${_check}/on_1mb_stack.sh $<TARGET_FILE:e2e_tests>
                   --gtest_filter=HostileNesting.*)
endif()

if(BRIVON_RUNS_ITS_PROGRAMS)
  # What man shows without a complaint from groff (and from mandoc where
  # it is installed: tools/package has it).
  find_program(BRIVON_GROFF groff)
  if(BRIVON_GROFF)
    add_test(NAME man_pages_lint
             COMMAND sh ${_check}/man_pages_lint.sh ${BRIVON_GROFF} ${BRIVON_MAN_PAGE}
                     ${BRIVON_SANDBOX_MAN_PAGE})
  endif()
  add_test(NAME man_pages_dated_by_source_date_epoch
           COMMAND sh ${_check}/man_pages_dated.sh $<TARGET_FILE:brivon-manpage>)
  add_test(NAME sandbox_man_page_has_its_options
           COMMAND sh ${_check}/sandbox_man_page_options.sh $<TARGET_FILE:brivon-sandbox>
                   ${BRIVON_SANDBOX_MAN_PAGE})
  add_test(NAME install_puts_files_in_place
           COMMAND sh ${_check}/install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR})
endif()

# A library that brings an optional one along (CURL::libcurl, say) would
# put it back into every start-up, unnoticed by any test that only uses it.
if(BRIVON_LINUX AND NOT BRIVON_LINK_CURL)
  find_program(BRIVON_READELF NAMES readelf)
  if(BRIVON_READELF)
    # libcurl: only a request needs it.
    add_test(NAME brivon_starts_without_libcurl
             COMMAND sh ${_check}/starts_without.sh ${BRIVON_READELF} $<TARGET_FILE:brivon> libcurl)
    # libedit: only a question on a terminal.
    add_test(NAME brivon_starts_without_libedit
             COMMAND sh ${_check}/starts_without.sh ${BRIVON_READELF} $<TARGET_FILE:brivon> libedit)
    # libchafa (with GLib): only a picture drawn in the terminal.
    add_test(NAME brivon_starts_without_libchafa
             COMMAND sh ${_check}/starts_without.sh ${BRIVON_READELF} $<TARGET_FILE:brivon>
                     libchafa libglib)
    # libxlsxwriter (with libcrypto): only a workbook export.
    add_test(NAME brivon_starts_without_libxlsxwriter
             COMMAND sh ${_check}/starts_without.sh ${BRIVON_READELF} $<TARGET_FILE:brivon>
                     libxlsxwriter libcrypto)
  endif()
endif()
