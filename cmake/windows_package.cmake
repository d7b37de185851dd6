# The Windows zip, made by `cpack -G ZIP` in a cross-built tree:
# brivon-<version>-windows-x86_64.zip holds one folder of that name with
# brivon.exe, README.md, LICENSE, the PowerShell completion script brivon.ps1
# and examples/. brivon.ps1 is what the built brivon.exe prints for
# `completion powershell`; a cross build cannot run it, so whoever packs
# (tools/windows/run, under wine) writes it to package/brivon.ps1 in the
# build folder first, and cpack fails without it.

set(_files ${CMAKE_CURRENT_BINARY_DIR}/package)

install(TARGETS brivon RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
              ${_files}/brivon.ps1
        DESTINATION .)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/examples/ DESTINATION examples)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME brivon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME brivon-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)

include(CPack)
