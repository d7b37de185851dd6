# What `cmake --install` puts under the prefix off Windows, in two
# install components, one per Debian package (cmake/debian_package.cmake):
#
#   brivon:  bin/brivon, share/man/man1/brivon.1.gz,
#            share/bash-completion/completions/brivon,
#            share/zsh/vendor-completions/_brivon,
#            share/fish/vendor_completions.d/brivon.fish,
#            share/doc/brivon/README.md, copyright (MIT, machine-readable),
#            examples/
#   sandbox: bin/brivon-sandbox, share/man/man1/brivon-sandbox.1.gz,
#            share/doc/brivon-sandbox/copyright
#
# `cmake --install` without --component installs both (tools/check/install.sh
# checks it). Included after the brivon, brivon-sandbox and brivon_man_page
# targets exist.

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

# The sandbox's documentation folder, named after its package.
set(BRIVON_SANDBOX_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/brivon-sandbox)

install(TARGETS brivon COMPONENT brivon)
install(FILES ${_files}/brivon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT brivon)
install(FILES ${_files}/brivon.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME brivon COMPONENT brivon)
install(FILES ${_files}/_brivon DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
        COMPONENT brivon)
install(FILES ${_files}/brivon.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
        COMPONENT brivon)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md
              ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT brivon)
# The example activity files (create's help points at them).
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        COMPONENT brivon)

install(TARGETS brivon-sandbox COMPONENT sandbox)
install(FILES ${_files}/brivon-sandbox.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT sandbox)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${BRIVON_SANDBOX_DOCDIR} COMPONENT sandbox)
