# CPack runs this on the Debian package's staging folder before it makes the
# package: the ELF files lose their .comment section, and the programs (the
# endgame table's tool, the analyser and the server too) move to /usr/games, where Debian keeps the
# programs of its games section, from wherever the install put them (bin/ by
# default). A build configured with -DCMAKE_INSTALL_BINDIR=games has them
# there already.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# The compilers' notes of their own versions (the .comment section) serve no
# installed program: taken out of every ELF file of the package.
if(CPACK_ITUMA_OBJCOPY)
  file(GLOB_RECURSE staged LIST_DIRECTORIES false "${usr}/*")
  foreach(file IN LISTS staged)
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      execute_process(COMMAND "${CPACK_ITUMA_OBJCOPY}" --remove-section=.comment "${file}" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not take the .comment section out of ${file}")
      endif()
    endif()
  endforeach()
endif()
set(from "${usr}/${CPACK_ITUMA_BINDIR}")
set(to "${usr}/games")
if(IS_ABSOLUTE "${CPACK_ITUMA_BINDIR}" OR from STREQUAL to)
  return()
endif()
# The programs find their window module by the way from their folder to it,
# fixed when they were built: from games/ it has to be the same way.
if(CPACK_ITUMA_WINDOW_MODULE AND NOT IS_ABSOLUTE "${CPACK_ITUMA_WINDOW_MODULE}")
  set(module "${usr}/${CPACK_ITUMA_WINDOW_MODULE}")
  file(RELATIVE_PATH way_from "${from}" "${module}")
  file(RELATIVE_PATH way_to "${to}" "${module}")
  if(NOT way_from STREQUAL way_to)
    message(FATAL_ERROR "moved to ${to}, the programs would not find their window module ${module}")
  endif()
endif()
file(MAKE_DIRECTORY "${to}")
set(programs ituma_endgame ituma_analyse ituma_server)
foreach(edition IN LISTS CPACK_ITUMA_EDITIONS)
  list(APPEND programs ituma_${edition})
endforeach()
if(NOT CPACK_ITUMA_EDITIONS)
  message(FATAL_ERROR "no editions named to move (CPACK_ITUMA_EDITIONS)")
endif()
foreach(program IN LISTS programs)
  if(NOT EXISTS "${from}/${program}")
    message(FATAL_ERROR "${program} is not in ${from}")
  endif()
  file(RENAME "${from}/${program}" "${to}/${program}")
endforeach()
file(GLOB left "${from}/*")
if(NOT left)
  file(REMOVE_RECURSE "${from}")
endif()
