# The window module's version: the first 16 hexadecimal digits of the SHA-256
# of the headers that the program and its module share, one after another,
# each after its file name (never its folder: every checkout gets the same).
# A change to any of them changes the module's entry point, so that a module
# built from other headers is refused rather than called. Editing one of them
# configures the build again, which takes the new version.
function(ituma_window_module_version out)
  if(NOT ARGN)
    message(FATAL_ERROR "ituma_window_module_version: no headers")
  endif()
  set(all "")
  foreach(header IN LISTS ARGN)
    file(READ ${header} text)
    get_filename_component(name ${header} NAME)
    string(APPEND all "${name}\n${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  endforeach()
  string(SHA256 hash "${all}")
  string(SUBSTRING ${hash} 0 16 version)
  set(${out} ${version} PARENT_SCOPE)
endfunction()

# What the program and the module share: the back-end interface, the frame it
# shows, the options it is opened with, the entry point's type and what a
# press of the pointer means.
set(ITUMA_WINDOW_MODULE_HEADERS
  ${PROJECT_SOURCE_DIR}/platform/WindowModule.h
  ${PROJECT_SOURCE_DIR}/pc/Backend.h
  ${PROJECT_SOURCE_DIR}/pc/Frame.h
  ${PROJECT_SOURCE_DIR}/platform/FrontEnds.h
  ${PROJECT_SOURCE_DIR}/pc/Messages.h
  ${PROJECT_SOURCE_DIR}/pc/Palette.h
  ${PROJECT_SOURCE_DIR}/pc/Presses.h)
