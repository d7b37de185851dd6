# Writes the version header (cmake/version.h.in) at every build, so that the
# commit in it follows the checkout; the header is rewritten only when its
# text changes, so an unchanged commit recompiles nothing.
#
# cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... [-DGIT=...] -P version.cmake
set(text "${VERSION}")
if(GIT)
  execute_process(COMMAND "${GIT}" rev-parse --short=12 HEAD
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE commit
                  OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET
                  RESULT_VARIABLE failed)
  if(NOT failed AND commit MATCHES "^[0-9a-f]+$")
    set(text "${VERSION} (${commit})")
  endif()
endif()
set(BRIVON_VERSION_TEXT "${text}")
configure_file("${SOURCE_DIR}/cmake/version.h.in" "${OUTPUT}" @ONLY)
