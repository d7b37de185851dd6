# The Debian package of brivon, made from a tree that is already built:
# `cpack` in the build folder (tools/package does it and tries the result)
# writes brivon_<version>_<arch>.deb there, holding what
# cmake/install_files.cmake installs, under /usr. Included on Linux only,
# after cmake/install_files.cmake.

set(BRIVON_PACKAGE_MAINTAINER "brivon developers <dev@brivon.cn>"
    CACHE STRING "The Maintainer field of the Debian package")

# What Debian wants beside the files of any install: the changelog
# (changelog.gz, as the package is native), written at configure time from
# packaging/changelog.in with the project version, and the lintian
# overrides, each with its reason in packaging/lintian-overrides.
set(_changelog ${CMAKE_CURRENT_BINARY_DIR}/package/changelog)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog.in ${_changelog} @ONLY)
execute_process(COMMAND ${BRIVON_GZIP} -9n -c ${_changelog} OUTPUT_FILE ${_changelog}.gz
                RESULT_VARIABLE _failed)
if(_failed)
  message(FATAL_ERROR "gzip ${_changelog}: ${_failed}")
endif()
install(FILES ${_changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME brivon)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brivon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${BRIVON_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "manage group activities from a terminal")
set(CPACK_PACKAGE_DESCRIPTION [[brivon is a console client of the hosted brivon service: log in by
scanning a QR code with WeChat, then create, list, change, stop and delete
group activities, manage their sign-up forms and sign-ups, export sign-ups
as CSV, JSON or an Excel workbook (xlsx), and get a shareable poster for
each new activity. It speaks Chinese.
.
The package also holds brivon-sandbox, a local stand-in of the service
on 127.0.0.1 for trying brivon offline.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries brivon links come from dpkg-shlibdeps (dpkg-dev). libcurl is
# not among them: brivon opens libcurl.so.4 on its first request, so the
# package names it itself (libcurl4t64 on Debian 13 and later).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 | libcurl4t64")
# The poster needs a Chinese font; login and the poster open xdg-open; the
# questions are editable on a terminal with libedit, opened at the first
# question (without it answers are read as plain lines); the workbook
# export opens libxlsxwriter (without it only that export fails).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei | fonts-noto-cjk, xdg-utils, libedit2, libxlsxwriter4")

include(CPack)
