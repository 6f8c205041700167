# Cross-compiling for IBM Z Linux, a big-endian processor, with Debian's g++-s390x-linux-gnu;
# the programs run here under qemu-s390x (qemu-user).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KEYLOOM_LINUX_TRIPLE s390x-linux-gnu)
set(KEYLOOM_QEMU qemu-s390x)
set(KEYLOOM_DEBIAN_ARCH s390x)
set(KEYLOOM_DOWNLOAD_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross-common.cmake)
