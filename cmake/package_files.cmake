# Writes what is installed beside the programs, from the built programs
# themselves: the bash, zsh and fish completion scripts that
# `brivon completion <shell>` prints, and the manual pages compressed as
# Debian wants them (gzip -9n: no name or time stamp, so the same page gives
# the same bytes).
#
# cmake -DBRIVON=... -DMAN_PAGE=... -DSANDBOX_MAN_PAGE=... -DGZIP=... -DOUTPUT_DIR=... -P package_files.cmake
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

# Each file is written beside its final name and renamed once complete, so
# a failed step leaves no half file that looks up to date.
function(write_output name)
  execute_process(COMMAND ${ARGN}
                  OUTPUT_FILE "${OUTPUT_DIR}/${name}.part"
                  RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE "${OUTPUT_DIR}/${name}.part")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: ${failed}")
  endif()
  file(RENAME "${OUTPUT_DIR}/${name}.part" "${OUTPUT_DIR}/${name}")
endfunction()

write_output(brivon.bash "${BRIVON}" completion bash)
write_output(_brivon "${BRIVON}" completion zsh)
write_output(brivon.fish "${BRIVON}" completion fish)
foreach(page IN ITEMS "${MAN_PAGE}" "${SANDBOX_MAN_PAGE}")
  get_filename_component(name "${page}" NAME)
  write_output(${name}.gz "${GZIP}" -9n -c "${page}")
endforeach()
