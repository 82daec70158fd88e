# Run by cpack after the staged install, before the package is made: the
# compiler's version notes (.comment) are of no use in an installed binary,
# and Debian's own packages drop them as dh_strip does.
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/libexec/*")
foreach(binary IN LISTS binaries)
    execute_process(COMMAND "${CPACK_PAVELIN_OBJCOPY}" --remove-section=.comment "${binary}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not remove .comment from ${binary}")
    endif()
endforeach()
