# Cross-compiling for Windows with the mingw-w64 GCC for i686 (Debian: g++-mingw-w64-i686).
set(CMAKE_SYSTEM_PROCESSOR i686)

set(KEYLOOM_MINGW_TRIPLE i686-w64-mingw32)
# Programs built here run on this machine under 32-bit Wine (Debian: wine32), in a 32-bit
# prefix inside the build folder.
set(KEYLOOM_WINE_OPTIONS --win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# RtlCaptureStackBackTrace on x86 follows the chain of saved EBP values (x64 has unwind
# tables instead), and GCC uses EBP as a general register at -O2. Keeping the frame pointer in
# every function lets the unhandled-error report show where the error arose and its callers.
set(CMAKE_C_FLAGS_INIT -fno-omit-frame-pointer)
set(CMAKE_CXX_FLAGS_INIT -fno-omit-frame-pointer)
