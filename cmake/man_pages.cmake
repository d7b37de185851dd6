# The manual pages brivon.1 and brivon-sandbox.1, written by a program that
# links brivon's command table and the sandbox's option table, so they
# change with every change to them. Included where the build can run what
# it builds (BRIVON_RUNS_ITS_PROGRAMS), after brivon_cmd and brivon_sandbox
# exist. Sets BRIVON_MAN_PAGE and BRIVON_SANDBOX_MAN_PAGE.
add_executable(brivon-manpage src/man_page_main.cpp)
target_link_libraries(brivon-manpage PRIVATE brivon_cmd brivon_sandbox)
target_include_directories(brivon-manpage PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_dependencies(brivon-manpage brivon_version_header)
set(BRIVON_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/brivon.1)
set(BRIVON_SANDBOX_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/brivon-sandbox.1)
add_custom_command(OUTPUT ${BRIVON_MAN_PAGE} ${BRIVON_SANDBOX_MAN_PAGE}
                   COMMAND brivon-manpage ${BRIVON_MAN_PAGE} ${BRIVON_SANDBOX_MAN_PAGE}
                   DEPENDS brivon-manpage
                   COMMENT "Writing the manual pages brivon.1 and brivon-sandbox.1"
                   VERBATIM)
add_custom_target(brivon_man_page ALL DEPENDS ${BRIVON_MAN_PAGE} ${BRIVON_SANDBOX_MAN_PAGE})
