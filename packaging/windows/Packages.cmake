# The Windows downloads of this build: the target windows-packages makes
# keyloom-<version>-<arch>.zip and keyloom-<version>-<arch>.msi at the top of the build folder
# (packaging/windows/make-packages.sh says what they hold).

# Each architecture is a product of its own; its upgrade code never changes, so that an
# installer of a newer version replaces an installed older one.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(keyloom_upgrade_code F4FC33CA-DFF9-4F61-8EC2-23972000134E)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(keyloom_upgrade_code 2328835A-BDA8-4B67-BEB1-1F72C7D1E57D)
else()
  message(FATAL_ERROR "No Windows package for the processor ${CMAKE_SYSTEM_PROCESSOR}")
endif()

set(keyloom_package_name keyloom-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(keyloom_package_inputs
  ${CMAKE_CURRENT_LIST_DIR}/README.txt
  ${PROJECT_SOURCE_DIR}/LICENSE
  ${CMAKE_CURRENT_LIST_DIR}/keyloom.wxs
  ${CMAKE_CURRENT_LIST_DIR}/make-packages.sh)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/${keyloom_package_name}.zip ${CMAKE_BINARY_DIR}/${keyloom_package_name}.msi
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-packages.sh ${PROJECT_SOURCE_DIR} $<TARGET_FILE:keyloom>
          ${PROJECT_VERSION} ${CMAKE_SYSTEM_PROCESSOR} ${keyloom_upgrade_code} ${CMAKE_BINARY_DIR}
  DEPENDS keyloom ${keyloom_package_inputs}
  COMMENT "Making ${keyloom_package_name}.zip and ${keyloom_package_name}.msi"
  VERBATIM)
add_custom_target(windows-packages
  DEPENDS ${CMAKE_BINARY_DIR}/${keyloom_package_name}.zip
          ${CMAKE_BINARY_DIR}/${keyloom_package_name}.msi)
