# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the programs run
# here under qemu-aarch64 (Debian: qemu-user).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KEYLOOM_LINUX_TRIPLE aarch64-linux-gnu)
set(KEYLOOM_QEMU qemu-aarch64)
set(KEYLOOM_DEBIAN_ARCH arm64)
set(KEYLOOM_DOWNLOAD_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross-common.cmake)
