# Cross-compiling for 32-bit ARM Linux with hardware floating point (ARMv7-A, Debian's armhf)
# with Debian's g++-arm-linux-gnueabihf; the programs run here under qemu-arm (qemu-user).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KEYLOOM_LINUX_TRIPLE arm-linux-gnueabihf)
set(KEYLOOM_QEMU qemu-arm)
set(KEYLOOM_DEBIAN_ARCH armhf)
set(KEYLOOM_DOWNLOAD_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross-common.cmake)
