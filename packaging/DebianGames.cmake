# CPack runs this on the Debian package's staging folder before it makes the
# package: Debian keeps the programs of its games section in /usr/games, so
# the two programs move there from wherever the install put them (bin/ by
# default). A build configured with -DCMAKE_INSTALL_BINDIR=games has them
# there already.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(from "${usr}/${CPACK_ITUMA_BINDIR}")
set(to "${usr}/games")
if(IS_ABSOLUTE "${CPACK_ITUMA_BINDIR}" OR from STREQUAL to)
  return()
endif()
file(MAKE_DIRECTORY "${to}")
foreach(program ituma_en ituma_fr)
  if(NOT EXISTS "${from}/${program}")
    message(FATAL_ERROR "${program} is not in ${from}")
  endif()
  file(RENAME "${from}/${program}" "${to}/${program}")
endforeach()
file(GLOB left "${from}/*")
if(NOT left)
  file(REMOVE_RECURSE "${from}")
endif()
