# The one reading of version-information arguments, shared by the two forms they are written
# in: the version block of ELF files (VersionBlock.cmake) and the resource script of Windows
# (windows/VersionResource.cmake). The arguments:
#
#   [FILE_VERSION <a.b.c.d>]      numeric FILEVERSION and PRODUCTVERSION (resource script only)
#   [ICON <file.ico>]             the program's icon (resource script only)
#   [TRANSLATIONS <LLLLCCCC>...]  the "Translation" list: language and code page, 4 + 4 hex digits
#   [TABLE <LLLLCCCC> [<key>=<value>]...]...
#
# keyloom_parse_version_arguments(<prefix> <arguments>...) sets in the caller's scope
# <prefix>_FILE_VERSION, <prefix>_ICON, <prefix>_TRANSLATIONS (a list), <prefix>_TABLES (the
# tables' names, in order) and, for the table at index i of that list, <prefix>_TABLE_<i> (its
# entries, "key=value" each). Values are UTF-8 and may not contain ";" (CMake's list
# separator); keys may not be empty.

function(keyloom_parse_version_arguments prefix)
  set(file_version "")
  set(icon "")
  set(translations "")
  set(tables "")
  set(table_count 0)
  set(mode "")
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "FILE_VERSION" OR arg STREQUAL "ICON" OR arg STREQUAL "TRANSLATIONS")
      string(TOLOWER "${arg}" mode)
    elseif(arg STREQUAL "TABLE")
      set(mode "table_name")
    elseif(mode STREQUAL "file_version")
      set(file_version "${arg}")
      set(mode "")
    elseif(mode STREQUAL "icon")
      set(icon "${arg}")
      set(mode "")
    elseif(mode STREQUAL "translations")
      if(NOT arg MATCHES "^[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
        message(FATAL_ERROR "A translation is LLLLCCCC in hexadecimal, not '${arg}'")
      endif()
      list(APPEND translations "${arg}")
    elseif(mode STREQUAL "table_name")
      list(APPEND tables "${arg}")
      set(table_${table_count} "")
      math(EXPR table_count "${table_count} + 1")
      set(mode "entries")
    elseif(mode STREQUAL "entries")
      string(FIND "${arg}" "=" eq)
      if(eq LESS 1)
        message(FATAL_ERROR "Version entry without a key: '${arg}'")
      endif()
      math(EXPR index "${table_count} - 1")
      list(APPEND table_${index} "${arg}")
    else()
      message(FATAL_ERROR "Unexpected version-information argument '${arg}'")
    endif()
  endforeach()

  set(${prefix}_FILE_VERSION "${file_version}" PARENT_SCOPE)
  set(${prefix}_ICON "${icon}" PARENT_SCOPE)
  set(${prefix}_TRANSLATIONS "${translations}" PARENT_SCOPE)
  set(${prefix}_TABLES "${tables}" PARENT_SCOPE)
  if(table_count GREATER 0)
    math(EXPR last "${table_count} - 1")
    foreach(index RANGE ${last})
      set(${prefix}_TABLE_${index} "${table_${index}}" PARENT_SCOPE)
    endforeach()
  endif()
endfunction()

# Splits a "key=value" entry at its first "=".
function(keyloom_split_version_entry entry key_var value_var)
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} key)
  math(EXPR value_start "${eq} + 1")
  string(SUBSTRING "${entry}" ${value_start} -1 value)
  set(${key_var} "${key}" PARENT_SCOPE)
  set(${value_var} "${value}" PARENT_SCOPE)
endfunction()
