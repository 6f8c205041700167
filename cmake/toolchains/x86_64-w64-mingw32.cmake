# Cross-compiling for Windows with the mingw-w64 GCC for x86_64 (Debian: g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KEYLOOM_MINGW_TRIPLE x86_64-w64-mingw32)
# Programs built here run on this machine under 64-bit Wine (Debian: wine64), in a prefix
# inside the build folder.
set(KEYLOOM_WINE_OPTIONS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
