# What `cmake --install` puts under the prefix off Windows (and so what the
# Debian package holds):
#
#   bin/brivon, bin/brivon-sandbox
#   share/man/man1/brivon.1.gz, share/man/man1/brivon-sandbox.1.gz
#   share/bash-completion/completions/brivon
#   share/zsh/vendor-completions/_brivon
#   share/fish/vendor_completions.d/brivon.fish
#   share/doc/brivon/README.md, copyright (MIT, machine-readable), examples/
#
# Included after the brivon, brivon-sandbox and brivon_man_page targets
# exist.

include(GNUInstallDirs)

find_program(BRIVON_GZIP gzip REQUIRED)

# What brivon and brivon-manpage write, made at build time next to the
# program they come from, so that installing only copies.
set(_files ${CMAKE_CURRENT_BINARY_DIR}/package)
set(_outputs ${_files}/brivon.1.gz ${_files}/brivon-sandbox.1.gz ${_files}/brivon.bash
             ${_files}/_brivon ${_files}/brivon.fish)
add_custom_command(OUTPUT ${_outputs}
                   COMMAND ${CMAKE_COMMAND} -DBRIVON=$<TARGET_FILE:brivon>
                           -DMAN_PAGE=${BRIVON_MAN_PAGE}
                           -DSANDBOX_MAN_PAGE=${BRIVON_SANDBOX_MAN_PAGE}
                           -DGZIP=${BRIVON_GZIP} -DOUTPUT_DIR=${_files}
                           -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/package_files.cmake
                   DEPENDS brivon ${BRIVON_MAN_PAGE} ${BRIVON_SANDBOX_MAN_PAGE}
                           ${CMAKE_CURRENT_SOURCE_DIR}/cmake/package_files.cmake
                   COMMENT "Writing the completion scripts and the compressed manual pages"
                   VERBATIM)
add_custom_target(brivon_package_files ALL DEPENDS ${_outputs})

install(TARGETS brivon brivon-sandbox)
install(FILES ${_files}/brivon.1.gz ${_files}/brivon-sandbox.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_files}/brivon.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME brivon)
install(FILES ${_files}/_brivon DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${_files}/brivon.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md
              ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The example activity files (create's help points at them).
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
