# The program's resources on Windows: the VERSIONINFO resource and the icon, compiled by the
# resource compiler (windres).
enable_language(RC)
include(${CMAKE_CURRENT_LIST_DIR}/VersionResource.cmake)

set(KEYLOOM_ICON_FILE "${CMAKE_CURRENT_LIST_DIR}/keyloom.ico")

# Binds the version information given as arguments (VersionArguments.cmake) and the icon into
# `target`.
function(keyloom_bind_windows_resources target)
  set(rc_file "${CMAKE_BINARY_DIR}/generated/resources/keyloom.rc")
  keyloom_write_version_rc("${rc_file}" ${ARGN} ICON "${KEYLOOM_ICON_FILE}")
  set_property(SOURCE "${rc_file}" APPEND PROPERTY OBJECT_DEPENDS "${KEYLOOM_ICON_FILE}")
  target_sources(${target} PRIVATE "${rc_file}")
endfunction()
