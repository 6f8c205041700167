# CPack's project config file for a Debian package cross-built for another architecture. The
# time stamps come from SourceDateEpoch.cmake as for every package; the dependency is worked
# out here, since dpkg-shlibdeps knows the libraries of the build machine's architecture only.
# The program links the C library alone dynamically, so it needs the C library of at least the
# newest symbol version it binds (GLIBC_x.y): what dpkg-shlibdeps gives for it natively.
include(${CMAKE_CURRENT_LIST_DIR}/../SourceDateEpoch.cmake)

execute_process(COMMAND "${CPACK_KEYLOOM_OBJDUMP}" --dynamic-syms "${CPACK_KEYLOOM_PROGRAM}"
  OUTPUT_VARIABLE keyloom_symbols RESULT_VARIABLE keyloom_status)
if(NOT keyloom_status EQUAL 0)
  message(FATAL_ERROR "${CPACK_KEYLOOM_OBJDUMP} cannot read ${CPACK_KEYLOOM_PROGRAM}")
endif()
string(REGEX MATCHALL "GLIBC_[0-9]+\\.[0-9]+(\\.[0-9]+)?" keyloom_versions "${keyloom_symbols}")
set(keyloom_newest 0)
foreach(version IN LISTS keyloom_versions)
  string(REPLACE "GLIBC_" "" version "${version}")
  if(version VERSION_GREATER keyloom_newest)
    set(keyloom_newest "${version}")
  endif()
endforeach()
if(keyloom_newest VERSION_EQUAL 0)
  message(FATAL_ERROR "${CPACK_KEYLOOM_PROGRAM} binds no versioned symbol of the C library")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${keyloom_newest})")
