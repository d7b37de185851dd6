# The Debian package of brivon, made from a tree that is already built:
# `cpack` in the build folder (tools/package does it and tries the result)
# writes brivon_<version>_<arch>.deb there. Included on Linux only, after the
# brivon and brivon_man_page targets exist.
#
# The package holds /usr/bin/brivon, the manual page, the bash, zsh and fish
# completions that the built brivon prints, and the README with examples/
# under /usr/share/doc/brivon.

include(GNUInstallDirs)

find_program(BRIVON_GZIP gzip REQUIRED)

# What brivon and brivon-manpage write, made at build time next to the
# program they come from, so that cpack only copies.
set(_files ${CMAKE_CURRENT_BINARY_DIR}/package)
set(_outputs ${_files}/brivon.1.gz ${_files}/brivon.bash ${_files}/_brivon ${_files}/brivon.fish)
add_custom_command(OUTPUT ${_outputs}
                   COMMAND ${CMAKE_COMMAND} -DBRIVON=$<TARGET_FILE:brivon>
                           -DMAN_PAGE=${BRIVON_MAN_PAGE} -DGZIP=${BRIVON_GZIP}
                           -DOUTPUT_DIR=${_files}
                           -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/package_files.cmake
                   DEPENDS brivon ${BRIVON_MAN_PAGE}
                           ${CMAKE_CURRENT_SOURCE_DIR}/cmake/package_files.cmake
                   COMMENT "Writing the completion scripts and the compressed manual page"
                   VERBATIM)
add_custom_target(brivon_package_files ALL DEPENDS ${_outputs})

install(FILES ${_files}/brivon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_files}/brivon.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME brivon)
install(FILES ${_files}/_brivon DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${_files}/brivon.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# examples/ goes to /usr/share/doc/brivon/examples by the install rule
# beside brivon's own.

set(BRIVON_PACKAGE_MAINTAINER "brivon developers <dev@brivon.cn>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brivon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${BRIVON_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "manage group activities from a terminal")
set(CPACK_PACKAGE_DESCRIPTION [[brivon is a console client of the hosted brivon service: log in by
scanning a QR code with WeChat, then create, list, change, stop and delete
group activities, manage their sign-up forms and sign-ups, export sign-ups
as CSV or JSON, and get a shareable poster for each new activity. It
speaks Chinese.]])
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
