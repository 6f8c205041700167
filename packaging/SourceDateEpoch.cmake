# The one rule for the time a build of these sources carries (the banner's build date, every
# time stamp of the packages): SOURCE_DATE_EPOCH when the environment gives one; else the time
# of the last commit; else, outside a git checkout, the modification time of the top
# CMakeLists.txt (a source archive made by `git archive` gives every file the commit's time).
#
# Used three ways: included, for keyloom_source_date_epoch(); as CPack's project config file
# (CPACK_KEYLOOM_SOURCE_DIR set), where it puts the time in the environment for CPack; and as
# `cmake -P packaging/SourceDateEpoch.cmake`, which prints it for the shell scripts.

function(keyloom_source_date_epoch out source_dir)
  if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  set(epoch "")
  if(EXISTS "${source_dir}/.git")
    find_program(KEYLOOM_GIT git)
    if(KEYLOOM_GIT)
      execute_process(COMMAND "${KEYLOOM_GIT}" -C "${source_dir}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        set(epoch "")
      endif()
    endif()
    # A checkout's files carry the time they were checked out, which differs from one clone
    # to the next: say so instead of quietly making a build that no other clone repeats.
    if(NOT epoch MATCHES "^[0-9]+$")
      message(WARNING "${source_dir} is a git checkout, but git cannot tell the time of its "
        "last commit (install git, or set SOURCE_DATE_EPOCH); the time of the checkout is used")
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP "${source_dir}/CMakeLists.txt" epoch "%s" UTC)
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

if(DEFINED CPACK_KEYLOOM_SOURCE_DIR)
  keyloom_source_date_epoch(keyloom_epoch "${CPACK_KEYLOOM_SOURCE_DIR}")
  set(ENV{SOURCE_DATE_EPOCH} "${keyloom_epoch}")
elseif(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(keyloom_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  keyloom_source_date_epoch(keyloom_epoch "${keyloom_source_dir}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${keyloom_epoch}")
endif()
