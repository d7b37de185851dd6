# The Debian packages, made from a tree that is already built: `cpack` in
# the build folder (tools/package does it and tries the result) writes
# brivon_<version>_<arch>.deb and brivon-sandbox_<version>_<arch>.deb there,
# each holding one install component of cmake/install_files.cmake (brivon,
# sandbox), under /usr. Each package's Depends comes from dpkg-shlibdeps on
# its own program, so installing brivon brings in nothing that only the
# sandbox links. Included on Linux only, after cmake/install_files.cmake.

set(BRIVON_PACKAGE_MAINTAINER "brivon developers <dev@brivon.cn>"
    CACHE STRING "The Maintainer field of the Debian package")
# The first version whose brivon package no longer holds
# /usr/bin/brivon-sandbox: brivon-sandbox breaks and replaces every brivon
# before it, so that an upgrade hands the file over.
set(BRIVON_SANDBOX_SPLIT_VERSION 0.2.0)
if(PROJECT_VERSION VERSION_LESS BRIVON_SANDBOX_SPLIT_VERSION)
  message(FATAL_ERROR "the project version ${PROJECT_VERSION} is below ${BRIVON_SANDBOX_SPLIT_VERSION},"
                      " the first one with brivon-sandbox in a package of its own")
endif()

# What Debian wants beside the files of any install, in each package's
# documentation folder: the changelog (changelog.gz, as the packages are
# native), written at configure time from packaging/changelog.in with the
# project version, and the lintian overrides, each with its reason in
# packaging/<package>.lintian-overrides.
set(_changelog ${CMAKE_CURRENT_BINARY_DIR}/package/changelog)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog.in ${_changelog} @ONLY)
execute_process(COMMAND ${BRIVON_GZIP} -9n -c ${_changelog} OUTPUT_FILE ${_changelog}.gz
                RESULT_VARIABLE _failed)
if(_failed)
  message(FATAL_ERROR "gzip ${_changelog}: ${_failed}")
endif()
install(FILES ${_changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT brivon)
install(FILES ${_changelog}.gz DESTINATION ${BRIVON_SANDBOX_DOCDIR} COMPONENT sandbox)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/brivon.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME brivon COMPONENT brivon)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/brivon-sandbox.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME brivon-sandbox
        COMPONENT sandbox)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brivon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${BRIVON_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package per component, both built from the source package brivon.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL brivon sandbox)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE brivon)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries each program links come from dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_BRIVON_PACKAGE_NAME brivon)
set(CPACK_DEBIAN_BRIVON_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_BRIVON_DESCRIPTION [[manage group activities from a terminal
brivon is a console client of the hosted brivon service: log in by
scanning a QR code with WeChat, then create, list, change, stop and delete
group activities, manage their sign-up forms and sign-ups, export sign-ups
as CSV, JSON or an Excel workbook (xlsx), and get a shareable poster for
each new activity. It speaks Chinese.
.
brivon-sandbox, a local stand-in of the service for trying brivon
offline, is in a package of its own.]])
# libcurl is not among what dpkg-shlibdeps finds: brivon opens libcurl.so.4
# on its first request, so the package names it itself (libcurl4t64 on
# Debian 13 and later).
set(CPACK_DEBIAN_BRIVON_PACKAGE_DEPENDS "libcurl4 | libcurl4t64")
# The poster needs a Chinese font; login and the poster open xdg-open; the
# questions are editable on a terminal with libedit, opened at the first
# question (without it answers are read as plain lines); the workbook
# export opens libxlsxwriter (without it only that export fails); a picture
# drawn in the terminal opens libchafa (without it a poster goes to the
# viewer, and only --show terminal says it cannot be drawn).
set(CPACK_DEBIAN_BRIVON_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei | fonts-noto-cjk, xdg-utils, libedit2, libxlsxwriter4, libchafa0")
set(CPACK_DEBIAN_BRIVON_PACKAGE_SUGGESTS brivon-sandbox)

set(CPACK_DEBIAN_SANDBOX_PACKAGE_NAME brivon-sandbox)
set(CPACK_DEBIAN_SANDBOX_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_SANDBOX_DESCRIPTION [[local stand-in of the brivon service
brivon-sandbox serves the brivon service's HTTP/JSON interface on
127.0.0.1 from memory or a data file: logins confirmed on a local page,
activities, sign-up forms and sign-ups, so that brivon can be tried and
tested offline, without WeChat. It can serve HTTPS with a given
certificate.]])
set(CPACK_DEBIAN_SANDBOX_PACKAGE_BREAKS "brivon (<< ${BRIVON_SANDBOX_SPLIT_VERSION})")
set(CPACK_DEBIAN_SANDBOX_PACKAGE_REPLACES "brivon (<< ${BRIVON_SANDBOX_SPLIT_VERSION})")

include(CPack)
