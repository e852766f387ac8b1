# The editions, one program each (ituma_NAME). The build, the package, the
# browser's pages, the tools and the install's checks all go through this
# list; an edition's own files are named for it (see HACKING.md).
set(ITUMA_EDITIONS en fr)

# Each edition's record of texts, the unit that its program links (as the
# object library ituma_link_NAME), and the version its title screen and
# --version show.
set(ITUMA_EDITION_en_LINK LinkEnglish.cpp)
set(ITUMA_EDITION_en_VERSION V.1.9)
set(ITUMA_EDITION_fr_LINK LinkFrench.cpp)
set(ITUMA_EDITION_fr_VERSION V.1.6)

# The list for the scripts (tools/build-web, tools/make-screenshots): one
# line per edition, its name and its version, in the build folder.
set(lines "")
foreach(edition IN LISTS ITUMA_EDITIONS)
  string(APPEND lines "${edition} ${ITUMA_EDITION_${edition}_VERSION}\n")
endforeach()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/editions.txt CONTENT "${lines}")
