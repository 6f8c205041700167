# What the Linux cross toolchains share; the including file sets CMAKE_SYSTEM_PROCESSOR,
# KEYLOOM_LINUX_TRIPLE (the GNU triplet of Debian's cross compiler, g++-<triplet>),
# KEYLOOM_QEMU (the qemu-user program for the processor), KEYLOOM_DEBIAN_ARCH (the Debian
# architecture of the package) and KEYLOOM_DOWNLOAD_ARCH (the name in the tarball's) first.
set(CMAKE_SYSTEM_NAME Linux)

find_program(CMAKE_CXX_COMPILER NAMES ${KEYLOOM_LINUX_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${KEYLOOM_LINUX_TRIPLE}-gcc REQUIRED)

# Debian's cross compilers keep the target's C library and headers under /usr/<triplet>; the
# target's libraries installed through multiarch (libssl-dev:arm64, say, for the tests' reference
# digest) sit under /usr/lib/<triplet> and /usr/include/<triplet> of this machine.
set(KEYLOOM_TARGET_ROOT /usr/${KEYLOOM_LINUX_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${KEYLOOM_TARGET_ROOT} /)
set(CMAKE_LIBRARY_ARCHITECTURE ${KEYLOOM_LINUX_TRIPLE})
# pkg-config, which some find modules ask first, is told of the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KEYLOOM_LINUX_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests and the discovery of their cases run under qemu-user, which loads the target's
# dynamic loader and libraries from the cross compiler's folder. QEMU_CPU in the environment
# chooses the processor model (the tests of the aarch64 build run under two).
find_program(KEYLOOM_QEMU_PROGRAM NAMES ${KEYLOOM_QEMU})
if(NOT KEYLOOM_QEMU_PROGRAM)
  message(WARNING "${KEYLOOM_QEMU} not found (Debian package qemu-user): the tests cannot run")
  set(KEYLOOM_QEMU_PROGRAM ${KEYLOOM_QEMU})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${KEYLOOM_QEMU_PROGRAM} -L ${KEYLOOM_TARGET_ROOT})
