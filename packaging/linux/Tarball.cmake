# The Linux download of a fully static build: the target linux-tarball makes
# keyloom-<version>-<arch>-linux.tar.gz at the top of the build folder
# (packaging/linux/make-tarball.sh says what it holds). Only a fully static program runs on
# any distribution, so the target exists only with KEYLOOM_FULLY_STATIC (preset release-static).
# The processor's name in the file name is CMake's, unless the toolchain gives the one users
# know the download by (armhf).
if(NOT KEYLOOM_DOWNLOAD_ARCH)
  set(KEYLOOM_DOWNLOAD_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(keyloom_tarball ${CMAKE_BINARY_DIR}/keyloom-${PROJECT_VERSION}-${KEYLOOM_DOWNLOAD_ARCH}-linux.tar.gz)
add_custom_command(
  OUTPUT ${keyloom_tarball}
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-tarball.sh ${PROJECT_SOURCE_DIR} $<TARGET_FILE:keyloom>
          ${PROJECT_VERSION} ${KEYLOOM_DOWNLOAD_ARCH} ${CMAKE_BINARY_DIR}
  DEPENDS keyloom ${CMAKE_CURRENT_LIST_DIR}/make-tarball.sh
          ${PROJECT_SOURCE_DIR}/docs/keyloom.1 ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/keyloom.bash-completion
          ${PROJECT_SOURCE_DIR}/packaging/_keyloom ${PROJECT_SOURCE_DIR}/packaging/keyloom.fish
  COMMENT "Making keyloom-${PROJECT_VERSION}-${KEYLOOM_DOWNLOAD_ARCH}-linux.tar.gz"
  VERBATIM)
add_custom_target(linux-tarball DEPENDS ${keyloom_tarball})
