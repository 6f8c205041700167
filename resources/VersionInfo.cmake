# Keyloom's own version information, the one place these values are written. The POSIX build
# turns them into the version block of the executable (VersionBlock.cmake); a Windows build
# makes its VERSIONINFO resource from the same variables.
#
# Values are UTF-8 text and may not contain ";" (CMake's list separator).

set(KEYLOOM_VERSION_FILE_VERSION "1.0.0.1")
set(KEYLOOM_VERSION_FILE_DESCRIPTION "Random password generator with secure hashes")
set(KEYLOOM_VERSION_COMPANY_NAME "Keyloom")
set(KEYLOOM_VERSION_COMMENTS "Add -R for passwords from the system's random source")
# The copyright line is the one of LICENSE, its year and holder, with the sign for "(c)".
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../LICENSE keyloom_licence_copyright
  REGEX "^Copyright \\(c\\) [0-9]" LIMIT_COUNT 1)
if(NOT keyloom_licence_copyright)
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) <year> <holder>\"")
endif()
string(REGEX REPLACE "^Copyright \\(c\\) " "© " KEYLOOM_VERSION_LEGAL_COPYRIGHT
  "${keyloom_licence_copyright}")
set(KEYLOOM_VERSION_PRODUCT_NAME "Keyloom")
set(KEYLOOM_VERSION_ORIGINAL_FILENAME "keyloom")

# The one translation: language 0409 (U.S. English) and code page 04B0 (Unicode), each as
# four hexadecimal digits, as a VERSIONINFO block names its string table.
set(KEYLOOM_VERSION_LANGUAGE "0409")
set(KEYLOOM_VERSION_CODE_PAGE "04B0")
