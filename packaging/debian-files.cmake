# Run by CPack in its staging folder before it makes the package: leaves the
# files as Debian's own tools (dh_strip, dh_compress) would. The programs lose
# their symbols and the compiler's notes; the manual pages and the changelog
# are compressed the most, with no name or time in the header, so that the
# same files always give the same bytes.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# run(<command...>): runs the command and stops the packaging when it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed: ${status}")
  endif()
endfunction()

file(GLOB programs LIST_DIRECTORIES false ${staged}/bin/*)
foreach(program IN LISTS programs)
  run(${CPACK_FOLVANE_STRIP} --remove-section=.comment --remove-section=.note ${program})
endforeach()

file(GLOB_RECURSE pages LIST_DIRECTORIES false ${staged}/share/man/*)
foreach(file IN LISTS pages ITEMS ${staged}/share/doc/folvane/changelog)
  if(NOT file MATCHES "\\.gz$")
    run(gzip -9nf ${file})
  endif()
endforeach()
