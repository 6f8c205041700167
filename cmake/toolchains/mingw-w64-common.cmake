# What both mingw-w64 toolchains share; the including file sets CMAKE_SYSTEM_PROCESSOR,
# KEYLOOM_MINGW_TRIPLE and KEYLOOM_WINE_OPTIONS first. The programs are linked statically, so
# they need no DLL of the compiler's run-time.
set(CMAKE_SYSTEM_NAME Windows)

# The POSIX thread model gives the complete C++ thread library; either model links statically.
find_program(CMAKE_CXX_COMPILER NAMES ${KEYLOOM_MINGW_TRIPLE}-g++-posix ${KEYLOOM_MINGW_TRIPLE}-g++
  REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${KEYLOOM_MINGW_TRIPLE}-gcc-posix ${KEYLOOM_MINGW_TRIPLE}-gcc
  REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KEYLOOM_MINGW_TRIPLE}-windres windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${KEYLOOM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No link time in the PE header, so that the same sources link to the same bytes (the header's
# checksum then stays the same too).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# The tests and the discovery of their cases run through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_CURRENT_LIST_DIR}/../run-under-wine.sh ${KEYLOOM_WINE_OPTIONS}
  ${CMAKE_BINARY_DIR}/wine)
