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
# `cmake --install` without --component installs both.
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

if(BRIVON_TESTS)
  # `cmake --install` into a fresh prefix puts every file in its place, and
  # the completions there are what the installed brivon prints; each
  # component alone installs its own files and none of the other's.
  add_test(NAME install_puts_files_in_place
           COMMAND sh -c [[prefix=$(mktemp -d) || exit 2
                           trap 'rm -rf "$prefix"' EXIT
                           "$0" --install "$1" --prefix "$prefix" >/dev/null || exit 2
                           for f in bin/brivon bin/brivon-sandbox \
                                    share/man/man1/brivon.1.gz share/man/man1/brivon-sandbox.1.gz \
                                    share/bash-completion/completions/brivon \
                                    share/zsh/vendor-completions/_brivon \
                                    share/fish/vendor_completions.d/brivon.fish \
                                    share/doc/brivon/README.md share/doc/brivon/copyright \
                                    share/doc/brivon-sandbox/copyright; do
                             [ -f "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
                           done
                           for component in brivon sandbox; do
                             alone=$prefix/$component
                             "$0" --install "$1" --prefix "$alone" --component $component >/dev/null || exit 2
                             case $component in
                               brivon) own=bin/brivon; other=bin/brivon-sandbox ;;
                               sandbox) own=bin/brivon-sandbox; other=bin/brivon ;;
                             esac
                             [ -f "$alone/$own" ] || { echo "component $component lacks $own"; exit 1; }
                             [ ! -e "$alone/$other" ] || { echo "component $component holds $other"; exit 1; }
                           done
                           for f in "$2"/examples/*; do
                             cmp "$f" "$prefix/share/doc/brivon/examples/${f##*/}" || exit 1
                           done
                           for shell in bash zsh fish; do
                             case $shell in
                               bash) f=share/bash-completion/completions/brivon ;;
                               zsh) f=share/zsh/vendor-completions/_brivon ;;
                               fish) f=share/fish/vendor_completions.d/brivon.fish ;;
                             esac
                             "$prefix/bin/brivon" completion $shell | cmp - "$prefix/$f" || exit 1
                           done
                           gzip -dc "$prefix/share/man/man1/brivon-sandbox.1.gz" | grep -q '^.SH "OPTIONS"$' || {
                             echo "brivon-sandbox.1.gz is not the sandbox's page"; exit 1; }]]
                   ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
endif()
